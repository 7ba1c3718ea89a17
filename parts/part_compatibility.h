#pragma once
// The compatibility record of a part as the program exchanges it with the
// engine: six parameters and a light description for the sibling interior
// design program, each present or not. The program never interprets them;
// the part property dialog reads the record when it opens and writes it back
// on OK, so that it survives the dialog as it was.

#include "qvi.h"

namespace sora {

/// The light colour preset the engine's own-colour value -1 is held as.
inline constexpr int kOwnLightColourPreset = 15;

/// PelnorParamRecord.
struct PelnorParamRecord {
    bool parametersPresent = false;
    qv::CompatParams parameters{};
    bool lightPresent = false;
    /// The light; its colour is a preset 0 to 15, 15 standing for the
    /// engine's -1 (a colour of its own).
    qv::CompatLight light;
    friend bool operator==(const PelnorParamRecord &, const PelnorParamRecord &) = default;
};

/// Prt_GetPelnorParams: the record of `part`. Parameters present when the
/// engine gives them; light present when it gives one (colour -1 becomes 15).
/// What the engine does not give keeps its value in `record`. Part -1: nothing.
void Prt_GetPelnorParams(int part, PelnorParamRecord &record);
/// Prt_SetPelnorParams: the record to `part`: present halves are set (colour
/// 15 as -1), absent ones cleared. Part -1: nothing.
void Prt_SetPelnorParams(int part, const PelnorParamRecord &record);

} // namespace sora
