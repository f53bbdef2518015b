// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "model.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "codereader.h"

namespace storm {
namespace {

// --- Texts, written out here so that none comes from the program ---------------

constexpr std::array<const char*, 4> kHiddenCaptions{"Web Safe?", "Help", "Copy Code Value",
                                                     "Top Position"};
constexpr const char* kTop = "Top Position";
constexpr const char* kNormal = "Normal Position";

struct FormatEntry {
    const char* entry;
    const char* key;
    const char* description;
};
constexpr std::array<FormatEntry, 3> kFormats{{
    {"Show HTML (Web) Value", "Web", " HTML Value ="},
    {"Show Integer Value", "Int", " Integer Value ="},
    {"Show VB Value", "VB", " VB Code Value ="},
}};

struct IncEntry {
    const char* entry;
    int step;
};
constexpr std::array<IncEntry, 4> kIncrements{{
    {"Increments of 1", 1},
    {"Increments of 8", 8},
    {"Increments of 16", 16},
    {"Web Safe Increments 51", 51},
}};

struct TopicEntry {
    const char* menu;
    const char* title;
};
constexpr std::array<TopicEntry, 5> kTopics{{
    {"Color Code Formats", "Changing the Color Code Formats"},
    {"Copying the Code", "Copying the Color Code Value"},
    {"Slide Increments", "Changing the Slide Increments"},
    {"Top/Normal Position?", "Top and Normal Windows Position"},
    {"Web Safe Colors?", "What are Web Safe Colors?"},
}};

constexpr const char* kIntroTitle = "Hidden Options";
constexpr const char* kAboutCaption = "About Varnholt";
constexpr const char* kBack = "Back";
constexpr const char* kSafeText = "Displayed Color should be Web Safe for Most Platforms";
constexpr const char* kUnsafeText = "Displayed Color is not Web Safe for Most Platforms";
constexpr const char* kMessageTitle = "Tintora";

constexpr std::array<const char*, 3> kChannelNames{"Red", "Grn", "Blu"};

constexpr std::array<const char*, 7> kMenuEntryNames{
    "Copy Code Value", "Paste Color",           "Pick Color from Screen",
    "Web Safe?",       "the stay-on-top entry", "Help",
    "(none: Esc)"};

// --- The model's own number formatting ---------------------------------------------

std::string Decimal(long long number) {
    if (number == 0)
        return "0";
    const bool negative = number < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(number)
                                            : static_cast<unsigned long long>(number);
    std::string digits;
    while (magnitude > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return negative ? "-" + digits : digits;
}

std::string Hex2(int byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

int ParseDecimal(const std::string& text) {
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string Code(const std::string& format, int r, int g, int b) {
    if (format == "Web")
        return "#" + Hex2(r) + Hex2(g) + Hex2(b);
    if (format == "Int")
        return Decimal(static_cast<long long>(r) + 256LL * g + 65536LL * b);
    const std::string digits = b != 0   ? Hex2(b) + Hex2(g) + Hex2(r)
                               : g != 0 ? Hex2(g) + Hex2(r)
                                        : Hex2(r);
    return "&H" + digits + "&";
}

bool WebSafe(std::int32_t color) {
    const int r = color & 255;
    const int g = (color >> 8) & 255;
    const int b = (color >> 16) & 255;
    return r % 51 == 0 && g % 51 == 0 && b % 51 == 0;
}

// --- Layout in pixels, from the design's twips -------------------------------------

struct PixelRect {
    int x0, y0, x1, y1;  // half open
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

int Px(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

PixelRect ToPixels(const TwipsPlace& p) {
    const int x = Px(p.left);
    const int y = Px(p.top);
    return {x, y, x + Px(p.width), y + Px(p.height)};
}

// The controls of fixed size, each at its design place.
constexpr std::array<TwipsPlace, 14> kFixedControls{{
    {960, 1800, 375, 1935},   // Red
    {2160, 1800, 375, 1935},  // Grn
    {3360, 1800, 375, 1935},  // Blu
    {900, 1440, 495, 255},    // lblR(0)
    {900, 1080, 495, 255},    // lblR(1)
    {2100, 1440, 495, 255},   // lblG(0)
    {2100, 1080, 495, 255},   // lblG(1)
    {3300, 1440, 495, 255},   // lblB(0)
    {3300, 1080, 495, 255},   // lblB(1)
    {2340, 0, 2360, 315},     // cmbInc
    {0, 0, 2360, 315},        // cmbColorCode
    {1050, 360, 1350, 255},   // lblDesc
    {2400, 360, 1275, 255},   // txtValue
    kQuestionPlace,           // cmdHelp
}};

// The HEX and RGB captions size themselves to their text: only their top
// left corner is known. A small core is surely theirs; around it the
// generator does not go, since the model cannot tell label from background.
constexpr std::array<std::pair<int, int>, 4> kAutoSizeCorners{
    {{1560, 1140}, {2760, 1140}, {1560, 1500}, {2760, 1500}}};
constexpr int kCorePx = 8;
constexpr int kUnsureWidthTwips = 900;
constexpr int kUnsureHeightTwips = 375;

PixelRect Core(const std::pair<int, int>& corner) {
    const int x = Px(corner.first);
    const int y = Px(corner.second);
    return {x, y, x + kCorePx, y + kCorePx};
}

PixelRect UnsureZone(const std::pair<int, int>& corner) {
    const int x = Px(corner.first);
    const int y = Px(corner.second);
    return {x - 1, y - 1, x + Px(kUnsureWidthTwips), y + Px(kUnsureHeightTwips)};
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

template <class T>
std::string Show(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>)
        return Quote(v);
    else
        return Decimal(static_cast<long long>(v));
}

template <class T>
void Field(std::vector<Diff>& out, const std::string& name, const T& model, const T& window) {
    if (!(model == window))
        out.push_back({name, Show(model), Show(window)});
}

}  // namespace

// --- Comparing ------------------------------------------------------------------

std::vector<Diff> Compare(const State& m, const State& w) {
    std::vector<Diff> out;
    for (std::size_t c = 0; c < 3; ++c) {
        const std::string ch = kChannelNames[c];
        Field(out, ch + ".Value", m.value[c], w.value[c]);
        Field(out, ch + " decimal label", m.decimal[c], w.decimal[c]);
        Field(out, ch + " hex label", m.hex[c], w.hex[c]);
        Field(out, ch + ".SmallChange", m.smallStep[c], w.smallStep[c]);
        Field(out, ch + ".LargeChange", m.largeStep[c], w.largeStep[c]);
    }
    Field(out, "BackColor", m.background, w.background);
    Field(out, "ColorValue", m.colorValue, w.colorValue);
    Field(out, "CodeFormat", m.codeFormat, w.codeFormat);
    Field(out, "txtValue", m.valueBox, w.valueBox);
    Field(out, "lblDesc", m.description, w.description);
    static constexpr std::array<const char*, 4> kCaptionNames{"lblHex(0)", "lblHex(1)", "lblRGB(0)",
                                                              "lblRGB(1)"};
    for (std::size_t i = 0; i < 4; ++i)
        Field(out, std::string(kCaptionNames[i]) + ".ForeColor", m.captionColor[i],
              w.captionColor[i]);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "cmd(" + Decimal(static_cast<long long>(i)) + ")";
        Field(out, name + ".Visible", m.cmdVisible[i], w.cmdVisible[i]);
        Field(out, name + ".Caption", m.cmdCaption[i], w.cmdCaption[i]);
    }
    Field(out, "TopMost", m.topMost, w.topMost);
    Field(out, "clipboard", m.clipboard, w.clipboard);
    Field(out, "cmbColorCode.ListIndex", m.formatIndex, w.formatIndex);
    Field(out, "cmbColorCode.Text", m.formatText, w.formatText);
    Field(out, "cmbInc.ListIndex", m.incIndex, w.incIndex);
    Field(out, "cmbInc.Text", m.incText, w.incText);
    Field(out, "message boxes shown", m.messageCount, w.messageCount);
    Field(out, "message text", m.messageText, w.messageText);
    Field(out, "message title", m.messageTitle, w.messageTitle);
    Field(out, "Help open", m.helpOpen, w.helpOpen);
    if (m.helpOpen && w.helpOpen)
        Field(out, "Help lblTopic", m.helpTopic, w.helpTopic);
    Field(out, "beeps", m.beeps, w.beeps);
    Field(out, "picking (crosshair up)", m.picking, w.picking);
    Field(out, "context menu open", m.menuOpen, w.menuOpen);
    Field(out, "stay-on-top entry when the menu opened", m.menuTopEntry, w.menuTopEntry);
    Field(out, "About open", m.aboutOpen, w.aboutOpen);
    if (m.aboutOpen && w.aboutOpen) {
        Field(out, "About cmdAbout.Caption", m.aboutCaption, w.aboutCaption);
        Field(out, "About lblCopyright.Visible", m.copyrightVisible, w.copyrightVisible);
        Field(out, "About lblAbout.Visible", m.contactVisible, w.contactVisible);
    }
    return out;
}

// --- Describing -------------------------------------------------------------------

const char* KindName(Kind kind) {
    static constexpr std::array<const char*, kKindCount> kNames{
        "slide key",      "slide arrow",         "slide track",     "slide drag",
        "slide by code",  "format pick",         "increment pick",  "format step",
        "increment step", "format wheel",        "increment wheel", "pointer move",
        "Form_MouseMove", "hidden button click", "? click",         "F1",
        "Ctrl+C",         "Help topic",          "Help About",      "Help close",
        "About button",   "About close",         "Ctrl+V",          "drop",
        "context menu",   "pick start",          "pick move",       "pick end"};
    return kNames[static_cast<std::size_t>(kind)];
}

std::string Describe(const Action& act) {
    static constexpr std::array<const char*, 4> kKeys{"Up", "Down", "PageUp", "PageDown"};
    static constexpr std::array<const char*, 3> kHow{"popup, mouse", "popup, Alt+Down",
                                                     "popup, F4"};
    static constexpr std::array<const char*, kKeyTargetCount> kTargets{
        "Red", "Grn", "Blu", "cmdHelp", "txtValue", "cmbColorCode", "cmbInc"};
    const auto ch = [&] { return std::string(kChannelNames[static_cast<std::size_t>(act.a) % 3]); };
    std::ostringstream out;
    switch (act.kind) {
    case Kind::SlideKey:
        out << ch() << ": key " << kKeys[static_cast<std::size_t>(act.b) % 4];
        break;
    case Kind::SlideArrow:
        out << ch() << ": click the " << (act.b ? "top" : "bottom") << " arrow";
        break;
    case Kind::SlideTrack:
        out << ch() << ": click the track " << (act.b ? "above" : "below") << " the thumb";
        break;
    case Kind::SlideDrag: {
        out << ch() << ": drag the thumb through";
        for (std::size_t i = 0; i < act.path.size(); ++i)
            out << (i ? ", " : " ") << act.path[i];
        out << ", release";
        break;
    }
    case Kind::SlideByCode:
        out << ch() << ".SetValue(" << act.b << ") by code";
        break;
    case Kind::PickFormat:
        out << "cmbColorCode: pick " << act.a << " \""
            << kFormats[static_cast<std::size_t>(act.a) % 3].entry << "\" ("
            << kHow[static_cast<std::size_t>(act.b) % 3] << ")";
        break;
    case Kind::PickInc:
        out << "cmbInc: pick " << act.a << " \""
            << kIncrements[static_cast<std::size_t>(act.a) % 4].entry << "\" ("
            << kHow[static_cast<std::size_t>(act.b) % 3] << ")";
        break;
    case Kind::StepFormat:
        out << "cmbColorCode (closed): key " << (act.b ? "Down" : "Up");
        break;
    case Kind::StepInc:
        out << "cmbInc (closed): key " << (act.b ? "Down" : "Up");
        break;
    case Kind::WheelFormat:
    case Kind::WheelInc:
        out << (act.kind == Kind::WheelFormat ? "cmbColorCode" : "cmbInc") << ": wheel "
            << std::abs(act.b) << (act.b < 0 ? " down" : " up") << " over its edit part, "
            << (act.a ? "the selector focused" : "the focus on Red");
        break;
    case Kind::PointerMove:
        out << "pointer to client pixel (" << act.a << ", " << act.b << ") = twips (" << act.a * 15
            << ", " << act.b * 15 << ")";
        break;
    case Kind::FormMove:
        out << "frmMain::Form_MouseMove(0, 0, " << act.x << ", " << act.y << ")";
        break;
    case Kind::ClickHidden:
        out << "click cmd(" << act.a << ") " << (act.b ? "by cmd_Click" : "with the mouse");
        break;
    case Kind::ClickQuestion:
        out << "click the \"?\" button";
        break;
    case Kind::PressF1:
        out << "F1 in the main window, focus on "
            << kTargets[static_cast<std::size_t>(act.a) % kKeyTargetCount];
        break;
    case Kind::PressCtrlC:
        out << "Ctrl+C in the main window, focus on "
            << kTargets[static_cast<std::size_t>(act.a) % kKeyTargetCount];
        break;
    case Kind::HelpTopic:
        out << "Help menu: \"" << kTopics[static_cast<std::size_t>(act.a) % 5].menu << "\"";
        break;
    case Kind::HelpAbout:
        out << "Help menu: \"About\"";
        break;
    case Kind::HelpClose:
        out << "close Help";
        break;
    case Kind::AboutToggle:
        out << "About: click cmdAbout";
        break;
    case Kind::AboutClose:
        out << "close About";
        break;
    case Kind::PressCtrlV:
        out << "clipboard " << Quote(act.text) << ", Ctrl+V in the main window, focus on "
            << kTargets[static_cast<std::size_t>(act.a) % kKeyTargetCount];
        break;
    case Kind::Drop:
        out << "drop at client pixel (" << act.a << ", " << act.b << ") of ";
        if (act.c)
            out << "the colour " << static_cast<std::int32_t>(act.x);
        else
            out << "the text " << Quote(act.text);
        break;
    case Kind::ContextMenu: {
        if (!act.text.empty())
            out << "clipboard " << Quote(act.text) << ", ";
        out << "context menu by ";
        if (act.b == kOpenByRightClick)
            out << "a right click at client pixel (" << act.path.at(0) << ", " << act.path.at(1)
                << ")";
        else
            out << (act.b == kOpenByMenuKey ? "the Menu key" : "Shift+F10") << ", focus on "
                << kTargets[static_cast<std::size_t>(act.path.at(0)) % kKeyTargetCount];
        out << ": " << kMenuEntryNames[static_cast<std::size_t>(act.a) % 7]
            << (act.a == kMenuDismiss ? ""
                : act.c               ? " clicked"
                                      : " by the keys");
        break;
    }
    case Kind::PickStart:
        out << "Ctrl+Shift+P in the main window, focus on "
            << kTargets[static_cast<std::size_t>(act.a) % kKeyTargetCount];
        break;
    case Kind::PickMove:
        if (act.c) {
            static constexpr std::array<const char*, 4> kArrows{"Left", "Right", "Up", "Down"};
            out << "picking: key " << (act.b ? "Shift+" : "")
                << kArrows[static_cast<std::size_t>(act.a) % 4];
        } else {
            out << "picking: pointer to client pixel (" << act.a << ", " << act.b << ")";
        }
        break;
    case Kind::PickEnd: {
        static constexpr std::array<const char*, 5> kEnds{"left click", "Enter", "Space", "Esc",
                                                          "right click"};
        out << "picking: " << kEnds[static_cast<std::size_t>(act.a) % 5];
        break;
    }
    }
    return out.str();
}

// --- The screen and the codes, the model's own way -------------------------------------

std::int32_t ScreenColorAt(int clientX, int clientY) {
    const int r = (clientX * 7 + clientY) % 256;
    const int g = (clientY * 3 + 40) % 256;
    const int b = (clientX ^ (clientY * 2)) % 256;
    return r + 256 * g + 65536 * b;
}

// The tests' own reader, written apart from the program's.
std::optional<std::array<int, 3>> ReadCode(const std::string& text) {
    const std::optional<colorcodes::Channels> channels = oracle::ReadCode(text);
    if (!channels)
        return std::nullopt;
    return std::array<int, 3>{channels->red, channels->green, channels->blue};
}

// --- Transitions ----------------------------------------------------------------------

Model::Model() {
    State& s = m_state;
    for (std::size_t c = 0; c < 3; ++c) {
        s.value[c] = 0;
        s.decimal[c] = "0";
        s.hex[c] = "00";
        s.smallStep[c] = 51;
        s.largeStep[c] = 51;
    }
    s.background = 0;
    s.colorValue = 0;
    s.codeFormat = "Web";
    s.valueBox = "#000000\r\n";
    s.description = " HTML VALUE =";
    s.captionColor.fill(kWhite);
    s.cmdVisible.fill(false);
    for (std::size_t i = 0; i < 4; ++i)
        s.cmdCaption[i] = kHiddenCaptions[i];
    s.topMost = false;
    s.clipboard = kClipboardAtStart;
    s.formatText = "Change Color Code";
    s.incText = "Change Slide Increments";
}

bool Model::Applicable(const Action& act) const {
    // A pick has the pointer and the keys to itself.
    const bool pickAction = act.kind == Kind::PickMove || act.kind == Kind::PickEnd;
    if (pickAction != m_state.picking)
        return false;
    switch (act.kind) {
    case Kind::PickMove: {
        if (!act.c)
            return act.a >= 0 && act.a < kClientWidthPx && act.b >= 0 && act.b < kClientHeightPx;
        if (!m_pointer)
            return false;
        const int step = act.b ? 10 : 1;
        const int x = m_pointer->first + (act.a == kArrowLeft    ? -step
                                          : act.a == kArrowRight ? step
                                                                 : 0);
        const int y = m_pointer->second + (act.a == kArrowUp     ? -step
                                           : act.a == kArrowDown ? step
                                                                 : 0);
        return x >= 0 && x < kClientWidthPx && y >= 0 && y < kClientHeightPx;
    }
    case Kind::ContextMenu: {
        if (act.b != kOpenByRightClick)
            return true;
        // On bare background, clear of every hidden button's place, so
        // that the move there shows none and the click is the window's.
        const int px = act.path.at(0);
        const int py = act.path.at(1);
        for (const TwipsPlace& place : kHiddenPlaces) {
            const PixelRect r = ToPixels(place);
            if (px >= r.x0 - 1 && px <= r.x1 && py >= r.y0 - 1 && py <= r.y1)
                return false;
        }
        return HitTest(px, py) == Under::Background;
    }
    case Kind::ClickHidden:
        return act.a >= 0 && act.a < 4 && m_state.cmdVisible[static_cast<std::size_t>(act.a)];
    case Kind::HelpTopic:
    case Kind::HelpAbout:
    case Kind::HelpClose:
        return m_state.helpOpen;
    case Kind::AboutToggle:
    case Kind::AboutClose:
        return m_state.aboutOpen;
    case Kind::PointerMove: {
        // Only where the model is sure what lies under the pointer.
        return HitTest(act.a, act.b) != Under::Unsure;
    }
    default:
        return true;
    }
}

void Model::SetSlide(int channel, int value) {
    value = std::clamp(value, 0, 255);
    const auto c = static_cast<std::size_t>(channel);
    if (value == m_state.value[c])
        return;  // no change, no event
    m_state.value[c] = value;
    RefreshChannel(channel);
}

void Model::RefreshChannel(int channel) {
    const auto c = static_cast<std::size_t>(channel);
    m_state.decimal[c] = Decimal(m_state.value[c]);
    m_state.hex[c] = Hex2(m_state.value[c]);
    UpdateColor();
    RedrawBorders();
}

void Model::UpdateColor() {
    const int r = ParseDecimal(m_state.decimal[0]);
    const int g = ParseDecimal(m_state.decimal[1]);
    const int b = ParseDecimal(m_state.decimal[2]);
    const std::int32_t color = r + 256 * g + 65536 * b;
    // A new colour wipes the boxes; the one already shown keeps them.
    if (color != m_state.background)
        m_state.boxesShown = false;
    m_state.background = color;
    m_state.colorValue = m_state.background;
    m_state.valueBox = Code(m_state.codeFormat, r, g, b);
}

void Model::RedrawBorders() {
    m_state.boxesShown = true;
    const int sum = m_state.value[0] + m_state.value[1] + m_state.value[2];
    m_state.captionColor.fill(sum <= 400 ? kWhite : kBlack);
}

void Model::PickFormat(int entry) {
    const FormatEntry& row = kFormats[static_cast<std::size_t>(entry)];
    m_state.formatIndex = entry;
    m_state.formatText = row.entry;
    m_state.codeFormat = row.key;
    m_state.description = row.description;
    UpdateColor();
}

void Model::PickIncrement(int entry) {
    const IncEntry& row = kIncrements[static_cast<std::size_t>(entry)];
    m_state.incIndex = entry;
    m_state.incText = row.entry;
    m_state.smallStep.fill(row.step);
    m_state.largeStep.fill(row.step);
    if (row.step == 51) {
        for (int c = 0; c < 3; ++c) {
            m_state.value[static_cast<std::size_t>(c)] = 0;
            RefreshChannel(c);
        }
    }
}

void Model::StepSelector(bool format, int direction) {
    const int count = format ? 3 : 4;
    const int current = format ? m_state.formatIndex : m_state.incIndex;
    const int next = current + direction;
    if (next < 0 || next >= count || next == current)
        return;
    if (format)
        PickFormat(next);
    else
        PickIncrement(next);
}

void Model::MoveOverBackground(double x, double y) {
    for (std::size_t i = 0; i < 4; ++i) {
        const TwipsPlace& p = kHiddenPlaces[i];
        m_state.cmdVisible[i] =
            x >= p.left && x <= p.left + p.width && y >= p.top && y <= p.top + p.height;
    }
}

void Model::OpenHelp() {
    if (m_state.helpOpen)
        return;
    m_state.topMost = false;
    m_state.cmdCaption[3] = kTop;
    m_state.helpOpen = true;
    m_state.helpTopic = kIntroTitle;
}

void Model::ClickHidden(int index) {
    switch (index) {
    case 0:
        ++m_state.messageCount;
        m_state.messageText = WebSafe(m_state.colorValue) ? kSafeText : kUnsafeText;
        m_state.messageTitle = kMessageTitle;
        break;
    case 1:
        OpenHelp();
        break;
    case 2:
        m_state.clipboard = m_state.valueBox;
        break;
    case 3:
        ToggleTop();
        break;
    default:
        break;
    }
    m_state.cmdVisible[static_cast<std::size_t>(index)] = false;
}

void Model::ToggleTop() {
    if (m_state.cmdCaption[3] == kTop) {
        m_state.cmdCaption[3] = kNormal;
        m_state.topMost = true;
    } else if (m_state.cmdCaption[3] == kNormal) {
        m_state.cmdCaption[3] = kTop;
        m_state.topMost = false;
    }
}

// Every slide is set and every channel refreshed, also one whose slide
// stood there already.
void Model::SetChannels(const std::array<int, 3>& channels) {
    for (std::size_t c = 0; c < 3; ++c) {
        m_state.value[c] = channels[c];
        RefreshChannel(static_cast<int>(c));
    }
}

void Model::SetChannels(std::int32_t color) {
    SetChannels({color % 256, color / 256 % 256, color / 65536 % 256});
}

void Model::Paste(const std::string& text) {
    m_state.clipboard = text;
    if (const auto channels = ReadCode(text))
        SetChannels(*channels);
    else
        ++m_state.beeps;
}

std::int32_t Model::UnderPointer() const {
    return m_pointer ? ScreenColorAt(m_pointer->first, m_pointer->second) : kDesktopColor;
}

void Model::StartPick() {
    m_state.picking = true;
    m_beforePick = m_state.value;
    SetChannels(UnderPointer());
}

Model::Under Model::HitTest(int px, int py, int* button) const {
    // cmd(3) lies in front of cmd(2); cmd(0) and cmd(1) overlap nothing.
    for (const int i : {3, 2, 1, 0}) {
        const auto k = static_cast<std::size_t>(i);
        if (m_state.cmdVisible[k] && ToPixels(kHiddenPlaces[k]).Contains(px, py)) {
            if (button)
                *button = i;
            return Under::HiddenButton;
        }
    }
    for (const TwipsPlace& place : kFixedControls) {
        if (ToPixels(place).Contains(px, py))
            return Under::Control;
    }
    for (const auto& corner : kAutoSizeCorners) {
        if (Core(corner).Contains(px, py))
            return Under::Control;
    }
    for (const auto& corner : kAutoSizeCorners) {
        if (UnsureZone(corner).Contains(px, py))
            return Under::Unsure;
    }
    if (px < 0 || py < 0 || px >= kClientWidthPx || py >= kClientHeightPx)
        return Under::Unsure;
    return Under::Background;
}

void Model::Apply(const Action& act) {
    if (!Applicable(act))
        return;
    State& s = m_state;
    const auto channel = [&] { return static_cast<std::size_t>(act.a); };
    switch (act.kind) {
    case Kind::SlideKey: {
        const std::size_t c = channel();
        const int step = act.b == kKeyUp || act.b == kKeyDown ? s.smallStep[c] : s.largeStep[c];
        const int sign = act.b == kKeyUp || act.b == kKeyPageUp ? 1 : -1;
        SetSlide(act.a, s.value[c] + sign * step);
        break;
    }
    case Kind::SlideArrow:
        SetSlide(act.a, s.value[channel()] + (act.b ? 1 : -1) * s.smallStep[channel()]);
        break;
    case Kind::SlideTrack:
        SetSlide(act.a, s.value[channel()] + (act.b ? 1 : -1) * s.largeStep[channel()]);
        break;
    case Kind::SlideDrag:
        // Each move of the thumb scrolls; the release changes nothing more
        // that shows, as it only repeats the refresh of the last value.
        for (const int v : act.path)
            SetSlide(act.a, v);
        break;
    case Kind::SlideByCode:
        SetSlide(act.a, act.b);
        break;
    case Kind::PickFormat:
        PickFormat(act.a);
        break;
    case Kind::PickInc:
        PickIncrement(act.a);
        break;
    case Kind::StepFormat:
    case Kind::StepInc:
        StepSelector(act.kind == Kind::StepFormat, act.b ? 1 : -1);
        break;
    case Kind::WheelFormat:
    case Kind::WheelInc:
        // Only a selector with the focus takes the wheel, a notch at a time
        // as Down and Up; one the pointer merely passes over stays as it is.
        if (act.a) {
            for (int notch = 0; notch < std::abs(act.b); ++notch)
                StepSelector(act.kind == Kind::WheelFormat, act.b < 0 ? 1 : -1);
        }
        break;
    case Kind::PointerMove: {
        const std::pair<int, int> to{act.a, act.b};
        if (m_pointer == to)
            break;
        m_pointer = to;
        int button = -1;
        switch (HitTest(act.a, act.b, &button)) {
        case Under::Background:
            MoveOverBackground(act.a * 15.0, act.b * 15.0);
            break;
        case Under::HiddenButton:
            for (std::size_t i = 0; i < 4; ++i) {
                if (static_cast<int>(i) != button)
                    s.cmdVisible[i] = false;
            }
            break;
        case Under::Control:
        case Under::Unsure:
            break;
        }
        break;
    }
    case Kind::FormMove:
        MoveOverBackground(act.x, act.y);
        break;
    case Kind::ClickHidden:
        ClickHidden(act.a);
        break;
    case Kind::ClickQuestion:
    case Kind::PressF1:
        OpenHelp();
        break;
    case Kind::PressCtrlC:
        s.clipboard = s.valueBox;
        break;
    case Kind::HelpTopic:
        s.helpTopic = kTopics[static_cast<std::size_t>(act.a)].title;
        break;
    case Kind::HelpAbout:
        if (!s.aboutOpen) {
            s.aboutOpen = true;
            s.aboutCaption = kAboutCaption;
            s.copyrightVisible = true;
            s.contactVisible = true;
        }
        break;
    case Kind::HelpClose:
        s.helpOpen = false;
        s.helpTopic.clear();
        break;
    case Kind::AboutToggle:
        if (s.aboutCaption == kAboutCaption) {
            s.aboutCaption = kBack;
            s.copyrightVisible = false;
            s.contactVisible = true;
        } else if (s.aboutCaption == kBack) {
            s.aboutCaption = kAboutCaption;
            s.contactVisible = false;
            s.copyrightVisible = true;
        }
        break;
    case Kind::AboutClose:
        s.aboutOpen = false;
        s.aboutCaption.clear();
        s.copyrightVisible = false;
        s.contactVisible = false;
        break;
    case Kind::PressCtrlV:
        Paste(act.text);
        break;
    case Kind::Drop:
        if (act.c) {
            SetChannels(static_cast<std::int32_t>(act.x));
        } else if (const auto channels = ReadCode(act.text)) {
            SetChannels(*channels);
        }
        break;
    case Kind::ContextMenu:
        if (act.b == kOpenByRightClick) {
            const std::pair<int, int> to{act.path.at(0), act.path.at(1)};
            if (m_pointer != to)
                MoveOverBackground(to.first * 15.0, to.second * 15.0);
            m_pointer = to;
        }
        s.menuTopEntry = s.cmdCaption[3];
        switch (act.a) {
        case kMenuCopy:
            s.clipboard = s.valueBox;
            break;
        case kMenuPaste:
            Paste(act.text);
            break;
        case kMenuPick:
            StartPick();
            break;
        case kMenuWebSafe:
            ++s.messageCount;
            s.messageText = WebSafe(s.colorValue) ? kSafeText : kUnsafeText;
            s.messageTitle = kMessageTitle;
            break;
        case kMenuTop:
            ToggleTop();
            break;
        case kMenuHelp:
            OpenHelp();
            break;
        default:
            break;
        }
        break;
    case Kind::PickStart:
        StartPick();
        break;
    case Kind::PickMove:
        if (act.c) {
            const int step = act.b ? 10 : 1;
            m_pointer->first += act.a == kArrowLeft ? -step : act.a == kArrowRight ? step : 0;
            m_pointer->second += act.a == kArrowUp ? -step : act.a == kArrowDown ? step : 0;
        } else {
            m_pointer = std::pair<int, int>{act.a, act.b};
        }
        SetChannels(UnderPointer());
        break;
    case Kind::PickEnd:
        s.picking = false;
        if (act.a == kEndEscape || act.a == kEndRightClick)
            SetChannels(m_beforePick);
        else
            SetChannels(UnderPointer());
        break;
    }
}

// --- Generating --------------------------------------------------------------------------

namespace {

int Uniform(std::mt19937_64& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

bool Chance(std::mt19937_64& rng, int percent) {
    return Uniform(rng, 0, 99) < percent;
}

// A coordinate around one edge pair of a place: an edge itself, one step
// beyond or inside it, or somewhere between.
int AroundEdges(std::mt19937_64& rng, int lowPx, int highPx) {
    switch (Uniform(rng, 0, 6)) {
    case 0:
        return lowPx;
    case 1:
        return lowPx - 1;
    case 2:
        return highPx;
    case 3:
        return highPx + 1;
    case 4:
        return lowPx + 1;
    case 5:
        return highPx - 1;
    default:
        return Uniform(rng, lowPx, highPx);
    }
}

double AroundEdgesTwips(std::mt19937_64& rng, int low, int high) {
    static constexpr std::array<double, 5> kOffsets{-1, -0.5, 0, 0.5, 1};
    const double offset = kOffsets[static_cast<std::size_t>(Uniform(rng, 0, 4))];
    switch (Uniform(rng, 0, 2)) {
    case 0:
        return low + offset;
    case 1:
        return high + offset;
    default:
        return Uniform(rng, low * 2, high * 2) / 2.0;
    }
}

Action PointerAction(std::mt19937_64& rng, const Model& model) {
    Action act{.kind = Kind::PointerMove};
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int choice = Uniform(rng, 0, 99);
        if (choice < 45) {
            // In or at the edges of a hidden button's place.
            const TwipsPlace& p = kHiddenPlaces[static_cast<std::size_t>(Uniform(rng, 0, 3))];
            act.a = AroundEdges(rng, p.left / 15, (p.left + p.width) / 15);
            act.b = AroundEdges(rng, p.top / 15, (p.top + p.height) / 15);
        } else if (choice < 60) {
            // On a shown button, if any, which hides the others.
            std::vector<std::size_t> shown;
            for (std::size_t i = 0; i < 4; ++i) {
                if (model.state().cmdVisible[i])
                    shown.push_back(i);
            }
            if (shown.empty())
                continue;
            const TwipsPlace& p = kHiddenPlaces[shown[static_cast<std::size_t>(
                Uniform(rng, 0, static_cast<int>(shown.size()) - 1))]];
            act.a = Uniform(rng, p.left / 15, (p.left + p.width) / 15 - 1);
            act.b = Uniform(rng, p.top / 15, (p.top + p.height) / 15 - 1);
        } else if (choice < 75) {
            // Onto another control, which must change nothing.
            static constexpr std::array<TwipsPlace, 7> kTargets{{{900, 1440, 495, 255},
                                                                 {2160, 1800, 375, 1935},
                                                                 {0, 0, 2360, 315},
                                                                 {2340, 0, 2360, 315},
                                                                 {1050, 360, 1350, 255},
                                                                 {2400, 360, 1275, 255},
                                                                 kQuestionPlace}};
            const TwipsPlace& p = kTargets[static_cast<std::size_t>(Uniform(rng, 0, 6))];
            act.a = Uniform(rng, p.left / 15 + 1, (p.left + p.width) / 15 - 2);
            act.b = Uniform(rng, p.top / 15 + 1, (p.top + p.height) / 15 - 2);
        } else {
            act.a = Uniform(rng, 0, kClientWidthPx - 1);
            act.b = Uniform(rng, 0, kClientHeightPx - 1);
        }
        if (model.Applicable(act))
            return act;
    }
    act.a = 2000 / 15;  // bare background, away from every button
    act.b = 3000 / 15;
    return act;
}

std::string HexDigits(long value, int width, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0; --i, value /= 16)
        out[static_cast<std::size_t>(i)] = digits[value % 16];
    return out;
}

std::string SomeBlanks(std::mt19937_64& rng, bool lineBreaks) {
    static constexpr char kAll[] = {' ', '\t', '\r', '\n'};
    std::string out;
    for (int n = Chance(rng, 60) ? 0 : Uniform(rng, 1, 3); n > 0; --n)
        out += kAll[Uniform(rng, 0, lineBreaks ? 3 : 1)];
    return out;
}

// A text for the clipboard or a drop: a code of a random colour in one of
// the forms, written in one of the ways each allows; a near miss; or bytes
// from the codes' alphabet.
std::string CodeText(std::mt19937_64& rng) {
    const int roll = Uniform(rng, 0, 99);
    if (roll < 55) {
        const int r = Uniform(rng, 0, 255);
        const int g = Uniform(rng, 0, 255);
        const int b = Uniform(rng, 0, 255);
        const long value = r + 256L * g + 65536L * b;
        const bool lower = Chance(rng, 30);
        std::string code;
        switch (Uniform(rng, 0, 4)) {
        case 0:
            code = "#" + HexDigits(r, 2, lower) + HexDigits(g, 2, lower) + HexDigits(b, 2, lower);
            break;
        case 1:
            code = "#" + HexDigits(r % 16, 1, lower) + HexDigits(g % 16, 1, lower) +
                   HexDigits(b % 16, 1, lower);
            break;
        case 2:
            code = std::string(static_cast<std::size_t>(Uniform(rng, 0, 2)), '0') + Decimal(value);
            break;
        case 3: {
            int width = 1;
            while (width < 6 && (value >> (4 * width)) != 0)
                ++width;
            code = std::string("&") + (Chance(rng, 20) ? "h" : "H") +
                   HexDigits(value, Uniform(rng, width, 6), lower) + "&";
            break;
        }
        default:
            code = std::string(Chance(rng, 20) ? "RGB" : "rgb") + SomeBlanks(rng, false) + "(" +
                   SomeBlanks(rng, false) + Decimal(r) + SomeBlanks(rng, false) + "," +
                   SomeBlanks(rng, false) + Decimal(g) + "," + SomeBlanks(rng, false) + Decimal(b) +
                   SomeBlanks(rng, false) + ")";
            break;
        }
        return SomeBlanks(rng, true) + code + SomeBlanks(rng, true);
    }
    if (roll < 75) {
        static const std::array<std::string, 12> kNearMisses{
            "",       "#12345",   "16777216",   "&HGG&",
            "orange", "#FF8000;", "&H1000000&", "rgb(256, 0, 0)",
            "-1",     "# FF8000", "rgb(1, 2)",  std::string(600, '7')};
        return kNearMisses[static_cast<std::size_t>(Uniform(rng, 0, 11))];
    }
    static constexpr char kAlphabet[] = "#&Hh0123456789abcdefABCDEFrgbRGB(), \t\r\n";
    std::string text;
    for (int n = Uniform(rng, 0, 10); n > 0; --n)
        text += kAlphabet[Uniform(rng, 0, static_cast<int>(sizeof kAlphabet) - 2)];
    return text;
}

// A client pixel of bare background, clear of every hidden button's place,
// where a right click opens the context menu.
std::pair<int, int> BarePixel(std::mt19937_64& rng, const Model& model) {
    Action probe{.kind = Kind::ContextMenu, .b = kOpenByRightClick, .path = {0, 0}};
    for (int attempt = 0; attempt < 100; ++attempt) {
        probe.path = {Uniform(rng, 0, kClientWidthPx - 1), Uniform(rng, 45, kClientHeightPx - 1)};
        if (model.Applicable(probe))
            return {probe.path[0], probe.path[1]};
    }
    return {2000 / 15, 3000 / 15};
}

Action PickAction(std::mt19937_64& rng, const Model& model) {
    if (Chance(rng, 25))
        return {.kind = Kind::PickEnd, .a = Uniform(rng, 0, 4)};
    if (Chance(rng, 30) && model.pointer()) {
        Action arrow{
            .kind = Kind::PickMove, .a = Uniform(rng, 0, 3), .b = Chance(rng, 30) ? 1 : 0, .c = 1};
        if (model.Applicable(arrow))
            return arrow;
    }
    return {.kind = Kind::PickMove,
            .a = Uniform(rng, 0, kClientWidthPx - 1),
            .b = Uniform(rng, 0, kClientHeightPx - 1)};
}

}  // namespace

Action Generate(std::mt19937_64& rng, const Model& model, bool webSafeStretch) {
    const State& s = model.state();
    if (s.picking)
        return PickAction(rng, model);
    bool anyShown = false;
    for (const bool v : s.cmdVisible)
        anyShown = anyShown || v;

    struct Weighted {
        Kind kind;
        int weight;
    };
    std::vector<Weighted> menu{
        {Kind::SlideKey, 14},   {Kind::SlideArrow, 5},    {Kind::SlideTrack, 5},
        {Kind::SlideDrag, 4},   {Kind::SlideByCode, 6},   {Kind::PickFormat, 4},
        {Kind::PickInc, 3},     {Kind::StepFormat, 2},    {Kind::StepInc, 2},
        {Kind::WheelFormat, 2}, {Kind::WheelInc, 2},      {Kind::PointerMove, 26},
        {Kind::FormMove, 7},    {Kind::ClickQuestion, 1}, {Kind::PressF1, 1},
        {Kind::PressCtrlC, 2},  {Kind::PressCtrlV, 4},    {Kind::Drop, 2},
        {Kind::ContextMenu, 3}, {Kind::PickStart, 1},
    };
    if (anyShown)
        menu.push_back({Kind::ClickHidden, 22});
    if (s.helpOpen) {
        menu.push_back({Kind::HelpTopic, 5});
        menu.push_back({Kind::HelpAbout, 2});
        menu.push_back({Kind::HelpClose, 2});
    }
    if (s.aboutOpen) {
        menu.push_back({Kind::AboutToggle, 4});
        menu.push_back({Kind::AboutClose, 2});
    }
    int total = 0;
    for (const Weighted& w : menu)
        total += w.weight;
    int pick = Uniform(rng, 0, total - 1);
    Kind kind = menu.front().kind;
    for (const Weighted& w : menu) {
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }

    // In a web-safe stretch every slide move writes a web-safe value or a
    // near miss (a multiple of 17), so that the web-safe check meets colours
    // that differ from a web-safe one in a single channel.
    if (webSafeStretch && (kind == Kind::SlideKey || kind == Kind::SlideArrow ||
                           kind == Kind::SlideTrack || kind == Kind::SlideDrag)) {
        kind = Kind::SlideByCode;
    }
    Action act{.kind = kind};
    if (webSafeStretch && kind == Kind::SlideByCode) {
        act.a = Uniform(rng, 0, 2);
        act.b = Chance(rng, 75) ? 51 * Uniform(rng, 0, 5) : 17 * Uniform(rng, 0, 15);
        return act;
    }
    switch (kind) {
    case Kind::SlideKey:
        act.a = Uniform(rng, 0, 2);
        act.b = Uniform(rng, 0, 3);
        break;
    case Kind::SlideArrow:
    case Kind::SlideTrack:
        act.a = Uniform(rng, 0, 2);
        act.b = Uniform(rng, 0, 1);
        break;
    case Kind::SlideDrag: {
        act.a = Uniform(rng, 0, 2);
        const int steps = Uniform(rng, 1, 5);
        int v = s.value[static_cast<std::size_t>(act.a)];
        for (int i = 0; i < steps; ++i) {
            v = Chance(rng, 15) ? (Chance(rng, 50) ? 0 : 255)
                                : std::clamp(v + Uniform(rng, -90, 90), 0, 255);
            act.path.push_back(v);
        }
        // Now and then the thumb comes back to where it was taken.
        if (Chance(rng, 15))
            act.path.push_back(s.value[static_cast<std::size_t>(act.a)]);
        break;
    }
    case Kind::SlideByCode: {
        act.a = Uniform(rng, 0, 2);
        // Web-safe values and their near misses (multiples of 17) often, so
        // that the web-safe check meets both answers on every channel.
        const int roll = Uniform(rng, 0, 99);
        act.b = roll < 35   ? 51 * Uniform(rng, 0, 5)
                : roll < 55 ? 17 * Uniform(rng, 0, 15)
                : roll < 62 ? Uniform(rng, -30, 285)
                            : Uniform(rng, 0, 255);
        break;
    }
    case Kind::PickFormat:
        act.a = Uniform(rng, 0, 2);
        act.b = Uniform(rng, 0, 2);
        break;
    case Kind::PickInc:
        // The web-safe step more often than the others, since it keeps the
        // slides on web-safe values.
        act.a = Chance(rng, 40) ? 3 : Uniform(rng, 0, 2);
        act.b = Uniform(rng, 0, 2);
        break;
    case Kind::StepFormat:
    case Kind::StepInc:
        act.b = Uniform(rng, 0, 1);
        break;
    case Kind::WheelFormat:
    case Kind::WheelInc:
        // Mostly the pointer passing by, now and then a turn aimed at it.
        act.a = Chance(rng, 30) ? 1 : 0;
        act.b = Chance(rng, 50) ? -Uniform(rng, 1, 4) : Uniform(rng, 1, 4);
        break;
    case Kind::PointerMove:
        act = PointerAction(rng, model);
        break;
    case Kind::FormMove: {
        if (Chance(rng, 85)) {
            const TwipsPlace& p = kHiddenPlaces[static_cast<std::size_t>(Uniform(rng, 0, 3))];
            act.x = AroundEdgesTwips(rng, p.left, p.left + p.width);
            act.y = AroundEdgesTwips(rng, p.top, p.top + p.height);
        } else {
            act.x = Uniform(rng, -60, 4800);
            act.y = Uniform(rng, -60, 3900);
        }
        break;
    }
    case Kind::ClickHidden: {
        std::vector<int> shown;
        for (std::size_t i = 0; i < 4; ++i) {
            if (s.cmdVisible[i])
                shown.push_back(static_cast<int>(i));
        }
        act.a =
            shown[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(shown.size()) - 1))];
        act.b = Chance(rng, 80) ? 0 : 1;
        break;
    }
    case Kind::PressF1:
        act.a = Uniform(rng, 0, kKeyTargetCount - 1);
        break;
    case Kind::PressCtrlC:
        act.a = Uniform(rng, 0, kKeyTargetCount - 1);
        break;
    case Kind::HelpTopic:
        act.a = Uniform(rng, 0, 4);
        break;
    case Kind::PressCtrlV:
        act.a = Uniform(rng, 0, kKeyTargetCount - 1);
        act.text = CodeText(rng);
        break;
    case Kind::Drop:
        act.a = Uniform(rng, 0, kClientWidthPx - 1);
        act.b = Uniform(rng, 0, kClientHeightPx - 1);
        act.c = Chance(rng, 40) ? 1 : 0;
        if (act.c)
            act.x = Uniform(rng, 0, kWhite);
        else
            act.text = CodeText(rng);
        break;
    case Kind::ContextMenu: {
        act.a = Uniform(rng, 0, 6);
        act.b = Uniform(rng, 0, 2);
        act.c = Chance(rng, 40) ? 1 : 0;
        if (act.b == kOpenByRightClick) {
            const auto [px, py] = BarePixel(rng, model);
            act.path = {px, py};
        } else {
            act.path = {Uniform(rng, 0, kKeyTargetCount - 1)};
        }
        if (act.a == kMenuPaste)
            act.text = CodeText(rng);
        break;
    }
    case Kind::PickStart:
        act.a = Uniform(rng, 0, kKeyTargetCount - 1);
        break;
    default:
        break;
    }
    return act;
}

}  // namespace storm
