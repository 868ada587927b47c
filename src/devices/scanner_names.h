#pragma once

#include <string_view>

namespace jelly::devices {

// Names, tags, templates, clips and sounds of the detective's scanner that the tablet, the bots and the
// window find its parts by.
struct ScannerNames {
    // The scanner list (the detective tablet's second view) and its scroll area.
    static constexpr std::string_view detectorTag = "Detector";
    static constexpr std::string_view list = "ScannerList";
    static constexpr std::string_view scrollScan = "ScrollScan";
    static constexpr std::string_view viewport = "Viewport";
    static constexpr std::string_view content = "Content";
    // A row: named with the candidate's avatar id, with these three parts.
    static constexpr std::string_view rowTemplate = "ScannerRow";
    static constexpr std::string_view rowImage = "Image";
    static constexpr std::string_view rowName = "Name";
    static constexpr std::string_view rowButton = "Button";
    // The scan display on the tablet.
    static constexpr std::string_view display = "ScanPlayer";
    // The range that moves with the local avatar.
    static constexpr std::string_view range = "ScannerRange";
    // The tablet's view clip and the two sounds.
    static constexpr std::string_view viewClip = "View_Scanner";
    static constexpr std::string_view scanningSound = "scanning";
    static constexpr std::string_view scannedSound = "scanned";
    // The avatar tag the range lists.
    static constexpr std::string_view enemyTag = "Enemy";
    static constexpr std::string_view deadTag = "Dead";
};

}  // namespace jelly::devices
