#pragma once

namespace shell {

// The family of the app's own font; Theme.font names it.
inline constexpr const char *APP_FONT_FAMILY = "Murrin Sans";

// Loads the app's packaged font (Asset/Font: every character of the app's texts and the
// lessons, regular and bold) and makes it the application's font, so that every text draws from
// it and no system font has to be found and opened for them. Once per process; false when a file
// is missing or unusable, and the texts then draw from the system's fonts.
bool loadAppFont();

// On a desktop Linux build the font system reads the app's own configuration
// (Asset/Font/fonts.conf) instead of the system's, unless FONTCONFIG_FILE names one: phone-like
// rendering, the system's font folders for fallback, and none of the system's rules, whose
// matching each new font size would pay for. Before the font system starts (it reads the setting
// once) and before other threads run; a no-op elsewhere and on a second call.
void useAppFontConfiguration();

// The part of loadAppFont that may run on any thread, ahead of it: registers the packaged font
// and fills the font database (reading the system's font configuration). Once per process; false
// as loadAppFont.
bool registerAppFont();

} // namespace shell
