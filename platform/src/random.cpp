// rand_s: 32 random bits from the kernel's secure source (getrandom), and the seams.
#include <sys/random.h>

#include <cerrno>

#include "platform/src/seams.h"
#include "platform/wnd.h"

namespace {
std::function<int(const platform::testing::MessageBoxCall&)> g_responder;
std::function<std::optional<unsigned int>()> g_random;
std::function<void(CWnd*)> g_paintObserver;
}  // namespace

namespace platform::testing {
void SetMessageBoxResponder(std::function<int(const MessageBoxCall&)> responder) { g_responder = std::move(responder); }
void SetRandomSource(std::function<std::optional<unsigned int>()> source) { g_random = std::move(source); }
void SetPaintObserver(std::function<void(CWnd*)> observer) { g_paintObserver = std::move(observer); }
}  // namespace platform::testing

namespace platform::seams {
const std::function<int(const testing::MessageBoxCall&)>& MessageBoxResponder() { return g_responder; }
const std::function<std::optional<unsigned int>()>& RandomSource() { return g_random; }
const std::function<void(CWnd*)>& PaintObserver() { return g_paintObserver; }
}  // namespace platform::seams

errno_t rand_s(unsigned int* value)
{
    if (!value)
        return EINVAL;
    if (g_random) {
        const std::optional<unsigned int> v = g_random();
        *value = v.value_or(0);
        return v ? 0 : EIO;
    }
    unsigned int v = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&v);
    std::size_t got = 0;
    while (got < sizeof v) {
        const ssize_t n = getrandom(bytes + got, sizeof v - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Never hand out a value that did not come from the source.
            const int error = errno;
            *value = 0;
            return error ? error : EIO;
        }
        got += static_cast<std::size_t>(n);
    }
    *value = v;
    return 0;
}
