#pragma once
// The interface's font: the Noto CJK face for every text, Latin letters
// included, as a Japanese desktop draws its interface in one Japanese face.
// Texts laid out in a Latin face would otherwise look up the CJK face for
// each Japanese character through the font fallback; the first such layout
// alone costs the start-up about 15 ms.

namespace sora {

/// The family of the interface's texts.
inline constexpr char kInterfaceFontFamily[] = "Noto Sans CJK JP";

/// Makes kInterfaceFontFamily the application's font, at the size the
/// desktop gives. Without that face Qt keeps to its own choice. Call right
/// after the application object is made.
void UseInterfaceFont();

} // namespace sora
