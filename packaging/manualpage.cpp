// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "manualpage.h"

#include <initializer_list>

#include "commandline.h"
#include "tintora_version.h"

namespace manualpage {
namespace {

// Texts are joined by appending: GCC 12 wrongly warns about overlapping
// copies where a literal is put in front of a std::string (GCC bug 105329).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts)
        out += part;
    return out;
}

// Text in a roff line: a backslash is printed as one, and a line that would
// start with a control character starts with a zero-width one instead.
std::string Roff(std::string_view text, bool minusSigns) {
    std::string out;
    if (!text.empty() && (text.front() == '.' || text.front() == '\''))
        out += "\\&";
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && minusSigns)
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A tagged paragraph: the tag in bold, the text under it.
std::string TaggedParagraph(std::string_view tag, std::string_view text, bool tagHasOptions) {
    return Join({".TP\n.B ", Roff(tag, tagHasOptions), "\n", Roff(text, false), "\n"});
}

std::string RoffOwnOptions() {
    std::string out;
    for (const commandline::OwnOption& option : commandline::OwnOptions()) {
        const std::string names = Roff(
            Join({option.shortName, option.shortName.empty() ? "" : ", ", option.longName}), true);
        if (option.value.empty())
            out += Join({".TP\n.B ", names, "\n"});
        else
            out += Join({".TP\n.BI \"", names, " \" ", Roff(option.value, false), "\n"});
        out += Join({Roff(option.action, false), "\n"});
    }
    return out;
}

std::string RoffQtOptions() {
    std::string out;
    for (const commandline::QtOption& option : commandline::QtOptions()) {
        const std::string name = Roff(Join({"-", option.name}), true);
        const std::string value = Roff(option.value, false);
        out += ".TP\n";
        if (option.value.empty())
            out += Join({".B ", name, "\n"});
        else if (!option.alsoWithEquals)
            out += Join({".BI ", name, " \" ", value, "\"\n"});
        else
            out += Join({".BI ", name, " \" ", value, "\" \", ", name, "=\" ", value, "\n"});
        out += Join({Roff(option.action, false), "\n"});
    }
    return out;
}

std::string RoffStatuses() {
    std::string out;
    for (const commandline::Status& status : commandline::kStatuses)
        out += TaggedParagraph(status.status, status.action, false);
    return out;
}

std::string RoffBindings() {
    std::string out;
    for (const commandline::Binding& binding : commandline::kBindings)
        out += TaggedParagraph(binding.desktop, binding.action, false);
    return out;
}

std::string RoffKeys() {
    std::string out;
    for (const commandline::Key& key : commandline::kKeys)
        out += TaggedParagraph(key.keys, key.action, false);
    return out;
}

std::string RoffCodes() {
    std::string out;
    for (const commandline::ExampleCode& code : commandline::CopyAsExample())
        out += TaggedParagraph(code.name, code.action, false);
    return out;
}

}  // namespace

std::string ManualPage(std::string_view source) {
    std::string out;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (line == "@OPTIONS@") {
            out += RoffOwnOptions();
        } else if (line == "@QT_OPTIONS@") {
            out += RoffQtOptions();
        } else if (line == "@KEYS@") {
            out += RoffKeys();
        } else if (line == "@CODES@") {
            out += RoffCodes();
        } else if (line == "@STATUSES@") {
            out += RoffStatuses();
        } else if (line == "@BINDINGS@") {
            out += RoffBindings();
        } else if (line == "@PASTE_READS@") {
            out += Roff(commandline::kPasteReads, false) + '\n';
        } else {
            std::string filled(line);
            for (std::size_t at; (at = filled.find("@VERSION@")) != std::string::npos;)
                filled.replace(at, 9, tintora::kVersion);
            out += filled + '\n';
        }
    }
    return out;
}

}  // namespace manualpage
