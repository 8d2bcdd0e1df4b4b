/*
 * Makes a fresh folder for a test, offers simple file access inside it, and deletes it with its
 * contents when the object goes.
 */
#include "TempFolder.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tottle::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so templ holds the real name afterwards.
    std::string templ = (fs::temp_directory_path() / "tottle-test-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed for " + templ);
    path_ = templ;
}

TempFolder::~TempFolder() {
    // Errors go into ec because a destructor must not throw. The owner's rights are added first,
    // as a test may have made the folder read-only.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file(name));
}

// A file that cannot be opened reads as an empty string; exists() tells the two apart.
std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempFolder::exists(const std::string& name) const {
    return fs::exists(path_ / name);
}

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(path_)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace tottle::test
