#include "core/analytics/DeviceParametrs.h"

namespace qel {

// Only Android's battery broadcast gives a figure, and this build runs on no Android.
float DeviceParametrs::GetBatteryLevel() { return 100.0f; }

}  // namespace qel
