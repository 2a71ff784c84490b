// The present of a partial repaint, for backends that cannot show less than
// the whole frame.
#include "platform/platform.h"

void Platform::PresentRects(const Bitmap* frame, const DeviceRect*, int) { Present(frame); }
