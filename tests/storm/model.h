// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The storm's reference model: what the three windows should show after any
// sequence of user actions, kept as plain values and written from the
// program's described behaviour alone. It shares no code with the windows
// or with the colour rules, so that a fault in either shows as a
// disagreement instead of being copied into the expectation.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "design.h"

namespace storm {

// --- Actions -----------------------------------------------------------------

enum class Kind {
    SlideKey,       // a: channel 0..2, b: SlideKeyCode
    SlideArrow,     // a: channel, b: 1 top arrow, 0 bottom arrow
    SlideTrack,     // a: channel, b: 1 above the thumb, 0 below it
    SlideDrag,      // a: channel, path: slide values the thumb passes through
    SlideByCode,    // a: channel, b: value written by code (may lie outside 0..255)
    PickFormat,     // a: entry 0..2, b: PickHow
    PickInc,        // a: entry 0..3, b: PickHow
    StepFormat,     // b: 1 Down, 0 Up, on the closed selector
    StepInc,        // b: 1 Down, 0 Up
    WheelFormat,    // a: 1 with the focus on the selector, 0 on Red; b: notches, < 0 down
    WheelInc,       // a, b: as WheelFormat
    PointerMove,    // a, b: client pixel the pointer goes to
    FormMove,       // x, y: client twips handed to frmMain::Form_MouseMove
    ClickHidden,    // a: cmd index, b: 0 mouse click, 1 cmd_Click
    ClickQuestion,  // the "?" button, with the mouse
    PressF1,        // a: KeyTarget
    PressCtrlC,     // a: KeyTarget
    HelpTopic,      // a: topic 0..4 in menu order
    HelpAbout,
    HelpClose,
    AboutToggle,
    AboutClose,
    PressCtrlV,   // a: KeyTarget, text: what the clipboard holds first
    Drop,         // a, b: client pixel; c: 1 a colour (x), 0 a text (text)
    ContextMenu,  // a: MenuEntry; b: MenuOpening; c: 1 the entry clicked, 0 keys;
                  // path: {KeyTarget} or {px, py}; text: the clipboard first
    PickStart,    // a: KeyTarget for Ctrl+Shift+P
    PickMove,     // a, b: client pixel; or c: 1 an arrow key (a: PickArrow, b: 1 with Shift)
    PickEnd,      // a: PickEnding
};
inline constexpr int kKindCount = static_cast<int>(Kind::PickEnd) + 1;

enum SlideKeyCode { kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown };
enum PickHow { kPopupMouse, kPopupAltDown, kPopupF4 };
// Where the focus is when a shortcut key is pressed in the main window.
// A selector is focused by a click into its edit part, which leaves no
// selection there.
enum KeyTarget {
    kOnRed,
    kOnGrn,
    kOnBlu,
    kOnQuestion,
    kOnValueBox,
    kOnFormatEdit,
    kOnIncEdit,
    kKeyTargetCount
};

// The context menu's entries in their order, and its dismissal.
enum MenuEntry {
    kMenuCopy,
    kMenuPaste,
    kMenuPick,
    kMenuWebSafe,
    kMenuTop,
    kMenuHelp,
    kMenuDismiss
};
enum MenuOpening { kOpenByMenuKey, kOpenByShiftF10, kOpenByRightClick };
enum PickArrow { kArrowLeft, kArrowRight, kArrowUp, kArrowDown };
enum PickEnding { kEndLeftClick, kEndEnter, kEndSpace, kEndEscape, kEndRightClick };

struct Action {
    Kind kind = Kind::SlideKey;
    int a = 0;
    int b = 0;
    int c = 0;
    double x = 0;
    double y = 0;
    std::vector<int> path;
    std::string text;
};

// One line a person can follow.
std::string Describe(const Action& action);
const char* KindName(Kind kind);

// --- Observable state ----------------------------------------------------------

inline constexpr std::int32_t kWhite = 16777215;
inline constexpr std::int32_t kBlack = 0;

struct State {
    std::array<int, 3> value{};          // Red, Grn, Blu
    std::array<std::string, 3> decimal;  // lblR(0), lblG(0), lblB(0)
    std::array<std::string, 3> hex;      // lblR(1), lblG(1), lblB(1)
    std::int32_t background = 0;
    bool boxesShown = true;  // the four boxes on the background; seen in the pixel checks
    std::int32_t colorValue = 0;
    std::string codeFormat;
    std::string valueBox;
    std::string description;
    std::array<std::int32_t, 4> captionColor{};  // lblHex(0), lblHex(1), lblRGB(0), lblRGB(1)
    std::array<int, 3> smallStep{};
    std::array<int, 3> largeStep{};
    std::array<bool, 4> cmdVisible{};
    std::array<std::string, 4> cmdCaption;
    bool topMost = false;
    std::string clipboard;
    int formatIndex = -1;
    std::string formatText;
    int incIndex = -1;
    std::string incText;
    int messageCount = 0;
    std::string messageText;
    std::string messageTitle;
    bool helpOpen = false;
    std::string helpTopic;  // only while Help is open
    bool aboutOpen = false;
    std::string aboutCaption;  // only while About is open
    bool copyrightVisible = false;
    bool contactVisible = false;
    int beeps = 0;
    bool picking = false;      // the crosshair is up
    bool menuOpen = false;     // after an action, never
    std::string menuTopEntry;  // the stay-on-top entry as the menu last opened
};

struct Diff {
    std::string observable;
    std::string model;
    std::string window;
};

// Every observable on which the two states disagree; the Help and About
// fields count only while both sides have that window open.
std::vector<Diff> Compare(const State& model, const State& window);

// What the clipboard holds when a run starts; the driver puts it there too.
inline constexpr const char* kClipboardAtStart = "(storm: clipboard untouched)";

// The screen the driver stands in for picking: over the main window's
// client area each pixel has a colour of its own, the rest is a desktop of
// one colour. Written here and in the driver each in its own way.
inline constexpr std::int32_t kDesktopColor = 60 + 256 * 141 + 65536 * 47;  // #3C8D2F
std::int32_t ScreenColorAt(int clientX, int clientY);

// The model's own reading of a colour code: the channels, or nothing.
std::optional<std::array<int, 3>> ReadCode(const std::string& text);

// --- The model -------------------------------------------------------------------

class Model {
public:
    Model();

    const State& state() const { return m_state; }

    // An action that needs a window or a shown button the model does not
    // have is skipped, by the model and the driver alike; it only arises when
    // the shrinker has removed what made it possible.
    bool Applicable(const Action& action) const;
    void Apply(const Action& action);

    // What lies under a client pixel, as the design lays the window out.
    enum class Under { Background, HiddenButton, Control, Unsure };
    Under HitTest(int px, int py, int* button = nullptr) const;

    const std::optional<std::pair<int, int>>& pointer() const { return m_pointer; }

private:
    void SetSlide(int channel, int value);
    void RefreshChannel(int channel);
    void UpdateColor();
    void RedrawBorders();
    void PickFormat(int entry);
    void PickIncrement(int entry);
    // One step of a closed selector: 1 down its list, -1 up.
    void StepSelector(bool format, int direction);
    void MoveOverBackground(double x, double y);
    void OpenHelp();
    void ClickHidden(int index);
    void ToggleTop();
    void SetChannels(const std::array<int, 3>& channels);
    void SetChannels(std::int32_t color);
    void Paste(const std::string& text);
    void StartPick();
    std::int32_t UnderPointer() const;

    State m_state;
    // The last client pixel the pointer went to; a move to the same pixel
    // is no move at all. None: it rests off every window.
    std::optional<std::pair<int, int>> m_pointer;
    std::array<int, 3> m_beforePick{};
};

// --- Geometry the generator and the model share ----------------------------------

using design::TwipsPlace;
inline constexpr std::array<TwipsPlace, 4> kHiddenPlaces{
    design::kHiddenButtons[0].place, design::kHiddenButtons[1].place,
    design::kHiddenButtons[2].place, design::kHiddenButtons[3].place};
inline constexpr TwipsPlace kQuestionPlace = design::kQuestionButton;
// Where generated points lie, in client pixels: the design's client area of
// 4710 x 3825 twips, which is the real one where no frame is told (the load
// sets the outer size, and the frame the designs were drawn for is counted
// out of it). cmd(1)'s right edge (4695 twips, pixel 313) is the last column.
inline constexpr int kClientWidthPx = 314;
inline constexpr int kClientHeightPx = 255;

// --- Generating actions ------------------------------------------------------------

// The next action, biased by what the model shows (a shown button is likely
// to be clicked, an open Help window to be used; while a pick runs, only the
// pick's moves and ends). In a web-safe stretch the slides take only
// web-safe values and near misses.
Action Generate(std::mt19937_64& rng, const Model& model, bool webSafeStretch = false);

}  // namespace storm
