#pragma once

// Result ids of the editor's menus. Preset-menu items are numbered from 1 to
// the number of listed files; the main menu's commands lie above 100000000.
namespace MainMenuIds
{
constexpr int saveOverwrite = 100000001;
constexpr int saveAsNew = 100000002;
constexpr int initialiseAll = 100000003;
constexpr int setPresetFolder = 100000006;
constexpr int openPresetFolder = 100000007;
constexpr int visitMaker = 100000008;
constexpr int manualPage = 100000009;
constexpr int bugReport = 100000010;
constexpr int about = 100000013;
constexpr int resetWindowSize = 100000014;
constexpr int resizeFirst = 100000019; // 50 %, then one item per 10 % up to 200 %
constexpr int resizeLast = 100000034;
constexpr int colourModeFirst = 100000035; // + entry of the editor's colour-mode table
constexpr int colourModeLast = 100000046;

constexpr bool isResize (int id) noexcept { return id >= resizeFirst && id <= resizeLast; }
constexpr bool isColourMode (int id) noexcept { return id >= colourModeFirst && id <= colourModeLast; }
} // namespace MainMenuIds
