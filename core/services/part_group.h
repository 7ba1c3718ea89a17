#pragma once
// The instance group a new or returning shape goes into.

namespace sora {

/// The instance group of `part`, created and attached when the part has none
/// (`made` then true). -1 when the part is bad; no group is left behind then.
int GroupOfPart(int part, bool &made);

} // namespace sora
