// Reads res/banner.bmp, res/tesrasudoku.ico and the theme icons of res/icons/
// back and checks them: header fields byte by byte, a decode by Qt's own
// readers matched against a decode done here, and a comparison with what
// tesra-resgen draws now. Run with
//   /tmp/resgen/tesra-resgen --verify res [pngdir]
// (build it with cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen).
// With pngdir, enlarged PNG previews of every picture are written there.
#pragma once

#include <QString>

namespace resgen {

// Prints one line per check; returns the number of failed checks.
int verifyResources(const QString& dir, const QString& pngDir);

}  // namespace resgen
