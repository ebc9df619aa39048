#pragma once

#include "common/FloatShapes.h"

#include <memory>
#include <string>
#include <vector>

// A font as a text is to be set in it.
struct TFontDesc {
    std::u16string Family;
    float Size = 12; // the font height, in pixels
    bool Bold = false;
    bool Italic = false;
};

// Services of the machine the program runs on: the installed font families,
// the running programs, text metrics and opening a document with the desktop.
// Callers go through PlatformExtensions, which tests may replace.
class TPlatformExtensions {
public:
    virtual ~TPlatformExtensions() = default;

    // Appends the installed font family names, each once; never clears the
    // list. A failure of the platform is thrown to the caller.
    virtual void GetSystemFonts(std::vector<std::u16string>& FontList) = 0;
    // Appends the executable file name of every running process.
    virtual void GetRunningAplications(std::vector<std::u16string>& Applist) = 0;
    // Measures Text on one unwrapped line in Font: TextRect gets its rectangle
    // at the origin (empty for an empty text); the metrics are written only
    // when a font could be opened.
    virtual void GetTextMetrics(const std::u16string& Text, const TFontDesc& Font, TRectF& TextRect, float& Ascent,
                                float& Descent, float& CapHeight, float& XHeight) = 0;
    // Opens a document or address with the desktop's preferred application.
    virtual void ShellOpen(const std::u16string& Url) = 0;
};

// The services on Linux: fontconfig, FreeType, /proc and xdg-open.
class TPlatformExtensionsLinux final : public TPlatformExtensions {
public:
    void GetSystemFonts(std::vector<std::u16string>& FontList) override;
    void GetRunningAplications(std::vector<std::u16string>& Applist) override;
    void GetTextMetrics(const std::u16string& Text, const TFontDesc& Font, TRectF& TextRect, float& Ascent,
                        float& Descent, float& CapHeight, float& XHeight) override;
    void ShellOpen(const std::u16string& Url) override;
};

// The one instance of the process.
inline std::unique_ptr<TPlatformExtensions> PlatformExtensions = std::make_unique<TPlatformExtensionsLinux>();
