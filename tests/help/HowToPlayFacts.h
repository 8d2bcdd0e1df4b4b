#pragma once
// Reading what a help page says: its numbers, its words, a page or line by name.
#include "help/HelpPage.h"
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tottle::test {

// Every number in a text: a run of digits that stands alone, not inside a
// name such as F1 or b12.qwe.
inline std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto digit = [&](std::size_t k) {
            return std::isdigit(static_cast<unsigned char>(text[k])) != 0;
        };
        const auto letter = [&](std::size_t k) {
            return std::isalpha(static_cast<unsigned char>(text[k])) != 0;
        };
        if (!digit(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && digit(end)) ++end;
        if ((i == 0 || !letter(i - 1)) && (end == text.size() || !letter(end)) &&
            (end + 1 >= text.size() || text[end] != '.' || !letter(end + 1)))
            out.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return out;
}

inline std::string wordsOf(const help::Page& page) {
    std::string out;
    for (const std::string& t : help::pageTexts(page)) out += t + "\n";
    return out;
}

inline const help::Page& pageNamed(const std::vector<help::Page>& pages, const std::string& name) {
    for (const help::Page& p : pages)
        if (p.name == name) return p;
    ADD_FAILURE() << "no page " << name;
    return pages.front();
}

inline const help::Line& lineNamed(const std::vector<help::Page>& pages, const std::string& name) {
    for (const help::Page& p : pages)
        for (const help::Section& s : p.sections)
            for (const help::Line& l : s.lines)
                if (l.name == name) return l;
    ADD_FAILURE() << "no line " << name;
    return pages.front().sections.front().lines.front();
}

} // namespace tottle::test
