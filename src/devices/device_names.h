#pragma once

#include <string_view>

namespace jelly::devices {

// Names, tags and clips of the devices that other code (the scene, bots, the window) finds them by.
struct DeviceNames {
    static constexpr std::string_view padTag = "TP";
    static constexpr std::string_view chooserTag = "TP_UI";
    static constexpr std::string_view doorTag = "Door";
    static constexpr std::string_view playerTag = "Player";
    // The shared action button, as the input knows it.
    static constexpr std::string_view actionButton = "Action";
    // Templates.
    static constexpr std::string_view chooserTemplate = "DesertorTP_UI";
    static constexpr std::string_view teleportEffect = "TeleportEffect";
    static constexpr std::string_view cameraScreen = "Task_Cameras";
    static constexpr std::string_view fullMapTemplate = "FullMap";
    // The chooser's arrows and the screens' close controls.
    static constexpr std::string_view nextArrow = "NextTP";
    static constexpr std::string_view prevArrow = "PrevTP";
    static constexpr std::string_view closeCameras = "CloseCCTV";
    static constexpr std::string_view mapButton = "MapButton";
    static constexpr std::string_view closeMap = "CloseMap";
    // Parts of a door-trap door and of the full map.
    static constexpr std::string_view doorBody = "DoorBody";
    static constexpr std::string_view mapBackground = "MAPA_BG";
    static constexpr std::string_view closeDoors = "CloseDoors";
    static constexpr std::string_view doorButtonPrefix = "DoorButton";
    // Clips.
    static constexpr std::string_view effectClip = "tp_02";
    static constexpr std::string_view effectAnim = "anim";
    static constexpr std::string_view doorShut = "Door_Close";
    static constexpr std::string_view secretOpen = "SecretDoor_Open";
    static constexpr std::string_view camRecord = "Camera_Record";
    static constexpr std::string_view camNoRecord = "Cam_NoRecord";
    static constexpr std::string_view mapHide = "Hide";
};

}  // namespace jelly::devices
