#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tottle::test {

// A folder of its own for one test, under a name that no other test, in this
// process or another, is given; removed with all it holds afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a file of the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file of the folder, bytes as given.
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names in the folder, sorted: a leftover temporary file shows here.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};

} // namespace tottle::test
