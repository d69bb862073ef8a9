// The one-line descriptions of brick values shown under the brush picker.
#pragma once

#include <QString>

namespace kestrel {

// "Brush: none" for 0, the item texts for 1 to 42, "Brush: brick" for 54 to
// 255 and "Brush: unknown" for the values 43 to 53 that mean nothing.
QString BrushDescription(int value);

} // namespace kestrel
