#pragma once
// A stand-in for the owner of PaletteRequests: records what is asked, answers
// with values the test sets.

#include "palette/palette_requests.h"

namespace sora::test {

class RecordingPaletteRequests : public PaletteRequests {
public:
};

} // namespace sora::test
