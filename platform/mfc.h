// The platform layer in one include: types, strings, message maps, windows, dialogs,
// the application object, drawing and resources.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/msgmap.h"
#include "platform/resources.h"
#include "platform/windef.h"
#include "platform/wnd.h"
