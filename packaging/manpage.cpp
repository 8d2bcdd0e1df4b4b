// tottle-manpage TEMPLATE OUTPUT: writes the manual page, putting the
// command line's forms, options and exit statuses, from the very table that
// --help prints, in place of the template's "tottle-manpage:" lines.
#include "cli/Options.h"
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

using namespace tottle;

namespace {

// Text as roff prints it, backslashes escaped. In what is typed (an option,
// "-" for standard input) a dash is a minus sign, so that "--dir" reads and
// copies as typed; elsewhere ("start-up") it is a hyphen.
std::string escaped(const std::string& text, bool typed = false) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && typed)
            out += "\\-";
        else
            out += c;
    }
    return out;
}

bool isValueName(const std::string& word) {
    const auto& table = optionTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const OptionEntry& e) { return e.valueName && word == e.valueName; });
}

// A line of running text: options in bold, their values' names in italics,
// as a manual page writes them.
std::string marked(const std::string& text) {
    std::string out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::size_t begin = word.find_first_not_of("([|");
        const std::size_t end = word.find_last_not_of(")],;:.");
        std::string lead = word, core, tail;
        if (begin != std::string::npos && end != std::string::npos && begin <= end) {
            lead = word.substr(0, begin);
            core = word.substr(begin, end - begin + 1);
            tail = word.substr(end + 1);
        }
        if (!out.empty()) out += ' ';
        out += escaped(lead);
        if (!core.empty() && core[0] == '-')
            out += "\\fB" + escaped(core, true) + "\\fR";
        else if (isValueName(core))
            out += "\\fI" + core + "\\fR";
        else
            out += escaped(core);
        out += escaped(tail);
    }
    // A line that starts with a dot or an apostrophe would be a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string sentence(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::string synopsisSection() {
    std::string out;
    bool first = true;
    for (const std::string& form : synopsis()) {
        if (!first) out += ".br\n";
        first = false;
        out += ".B tottle\n" + marked(form) + "\n";
    }
    return out;
}

std::string optionsSection() {
    std::string out;
    for (const OptionEntry& e : optionTable()) {
        std::string form = e.alias ? std::string(e.alias) + ", " + e.name : std::string(e.name);
        if (e.valueName) form += std::string(" ") + e.valueName;
        out += ".TP\n" + marked(form) + "\n" + marked(sentence(e.help)) + "\n";
    }
    return out;
}

std::string exitStatusSection() {
    std::string out;
    for (const ExitStatusEntry& s : exitStatusHelp())
        out += ".TP\n.B " + std::to_string(s.status) + "\n" + marked(sentence(s.meaning)) + "\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tottle-manpage TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tottle-manpage: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::string marker = ".\\\" tottle-manpage: ";
    std::string page, line;
    std::set<std::string> filled;
    while (std::getline(in, line)) {
        if (line.rfind(marker, 0) != 0) {
            page += line + '\n';
            continue;
        }
        const std::string what = line.substr(marker.size());
        if (what == "SYNOPSIS")
            page += synopsisSection();
        else if (what == "OPTIONS")
            page += optionsSection();
        else if (what == "EXIT STATUS")
            page += exitStatusSection();
        else {
            std::cerr << "tottle-manpage: " << argv[1] << ": no section '" << what << "'\n";
            return 1;
        }
        if (!filled.insert(what).second) {
            std::cerr << "tottle-manpage: " << argv[1] << ": '" << what << "' twice\n";
            return 1;
        }
    }
    if (filled.size() != 3) {
        std::cerr << "tottle-manpage: " << argv[1]
                  << " needs a place for each of SYNOPSIS, OPTIONS and EXIT STATUS\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "tottle-manpage: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
