// The reader of sndfx.sdl: every fault is refused with a message that names the
// file, and a good library comes back sound for sound.
#include "TestFiles.h"
#include "sound/Sound.h"
#include "sound/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sys/stat.h>

namespace tottle::test {
namespace {

// Takes no arguments, so rows of kFaults can name it directly as their `bytes` function. It builds
// the file anew on every call, so one case's edits can't reach another.
Bytes Standard() {
    return MakeLibrary(StandardEntries());
}

// The standard library with sound 4's WAV changed by `edit`.
Bytes WithWav(const std::function<void(Bytes&)>& edit) {
    // The edit comes before MakeLibrary, so the library is built around the changed WAV and the
    // fault lies inside the WAV alone. Patching the finished file instead is the work of Edited.
    std::vector<Entry> e = StandardEntries();
    edit(e[4].wav);
    return MakeLibrary(e);
}

// Like WithWav, but sound 4 is built afresh by MakeWav from a changed shape, for faults that are a
// plain format value rather than a broken byte.
Bytes WithShape(const std::function<void(WavShape&)>& edit) {
    std::vector<Entry> e = StandardEntries();
    WavShape shape;
    edit(shape);
    e[4].wav = MakeWav(shape);
    return MakeLibrary(e);
}

// Changes the finished file, so nothing is worked out again afterwards: an edit that changes the
// length leaves the declared size stale unless it calls FixDeclaredSize itself.
Bytes Edited(const std::function<void(Bytes&)>& edit) {
    Bytes b = Standard();
    edit(b);
    return b;
}

// One way for a load to fail. The rows of kFaults fill it by position, so a new field belongs at
// the end with a default; `false, 0, true` reads as write, growTo, folder.
struct Fault {
    // Also becomes the test's name, so it must stay unique once punctuation and spaces have turned
    // into underscores.
    const char* what;
    // Called only when `write` is true; the rows for a missing file, a folder and a pipe give
    // Standard just to fill the place.
    std::function<Bytes()> bytes;
    const char* message; // what the error must say after "<path>: "
    bool write = true;
    std::uintmax_t growTo = 0; // a sparse file of this size, past the cap
    bool folder = false;       // a folder where the file should be
    bool fifo = false;         // a named pipe where the file should be
};

// Sounds 0 and 1 as five minutes of 8-bit mono at 8000 Hz each: within every
// limit of the file, but 22 times larger once made ready for the device.
Bytes TwoLongLowSounds() {
    // Each sound is 2,400,000 bytes of samples, about 52.8 million at 22 times the size. The first
    // alone stays under 64 MiB (67,108,864) and the second goes over, which is why the message
    // names sound 1.
    std::vector<Entry> e = StandardEntries();
    e[0].wav = e[1].wav = MakeWav({1, 8000, 8, 8000 * 300});
    return MakeLibrary(e);
}

const Fault kFaults[] = {
    {"missing file", Standard, "cannot open: No such file or directory", false},
    {"a folder", Standard, "cannot read: not a regular file", false, 0, true},
    {"a named pipe", Standard, "cannot read: not a regular file", false, 0, false, true},
    {"too large to play", TwoLongLowSounds,
     "too large once made ready to play (more than 64 MiB by sound 1 (s1))"},
    {"empty file", [] { return Bytes{}; }, "truncated header (0 bytes)"},
    {"cut in the header", [] { return Edited([](Bytes& b) { b.resize(9); }); },
     "truncated header (9 bytes)"},
    {"bad magic", [] { return Edited([](Bytes& b) { b[1] = 'X'; }); },
     "not a sound library (bad magic)"},
    {"a bare WAV file", [] { return MakeWav({}); }, "not a sound library (bad magic)"},
    {"wrong version", [] { return Edited([](Bytes& b) { Set16(b, 4, 2); }); },
     "unsupported version 2"},
    {"too few sounds", [] { return MakeLibrary(StandardEntries(9)); }, "too few sounds (9"},
    {"count beyond the limit", [] { return Edited([](Bytes& b) { Set16(b, 6, 1000); }); },
     "too many sounds (1000, at most 64)"},
    {"count beyond the sounds present", [] { return Edited([](Bytes& b) { Set16(b, 6, 11); }); },
     "truncated in the entry of sound 10"},
    {"file cut short", [] { return Edited([](Bytes& b) { b.resize(b.size() - 10); }); },
     "truncated ("},
    {"cut in an entry, size fixed",
     [] {
         // Ends the file ten bytes before sound 3's WAV, inside its entry. The declared size is
         // corrected after the cut; left stale, it would bring the "truncated (" error of the row
         // "file cut short" before any entry was read.
         return Edited([](Bytes& b) {
             b.resize(WavOffset(b, 3) - 10);
             FixDeclaredSize(b);
         });
     },
     "truncated in the entry of sound 3"},
    {"cut in a WAV, size fixed",
     [] {
         // Sound 9 is the last, so the ten bytes lost are the end of its WAV. Correcting the
         // declared size lets the reader get as far as that entry.
         return Edited([](Bytes& b) {
             b.resize(b.size() - 10);
             FixDeclaredSize(b);
         });
     },
     "truncated in the WAV of sound 9 (s9)"},
    {"bytes past the declared end",
     [] { return Edited([](Bytes& b) { b.insert(b.end(), 5, 0); }); },
     "5 bytes past the declared end"},
    {"bytes after the last sound",
     [] {
         // The same five bytes as in the row before, but counted in the declared size, so they can
         // only be noticed once the last sound has been read.
         return Edited([](Bytes& b) {
             b.insert(b.end(), 5, 0);
             FixDeclaredSize(b);
         });
     },
     "5 bytes after the last sound"},
    {"oversized file", Standard, "oversized (67108865 bytes", true, (64u << 20) + 1},
    {"WAV length beyond the limit",
     [] { return Edited([](Bytes& b) { Set32(b, LengthOffset(b, 2), 20u << 20); }); },
     "sound 2 (s2): WAV length 20971520 out of range"},
    {"WAV length past the end",
     [] {
         // It has to be the last sound: one byte more in an earlier one would run into the next
         // entry, not past the end of the file.
         return Edited(
             [](Bytes& b) { Set32(b, LengthOffset(b, 9), Get32(b, LengthOffset(b, 9)) + 1); });
     },
     "truncated in the WAV of sound 9"},
    {"name not terminated",
     [] { return Edited([](Bytes& b) { std::fill_n(b.begin() + NameOffset(b, 1), 16, 'a'); }); },
     "sound 1: name not terminated"},
    {"empty name", [] { return Edited([](Bytes& b) { b[NameOffset(b, 0)] = 0; }); },
     "sound 0: empty name"},
    {"not RIFF", [] { return WithWav([](Bytes& w) { w[0] = 'X'; }); },
     "sound 4 (s4): bad WAV: not a RIFF/WAVE file"},
    {"RIFF size wrong", [] { return WithWav([](Bytes& w) { Set32(w, 4, Get32(w, 4) - 2); }); },
     "bad WAV: RIFF size"},
    {"not PCM", [] { return WithShape([](WavShape& s) { s.formatTag = 3; }); },
     "bad WAV: not PCM (format tag 3)"},
    {"24-bit samples", [] { return WithShape([](WavShape& s) { s.bits = 24; }); },
     "bad WAV: 24 bits per sample"},
    {"three channels", [] { return WithShape([](WavShape& s) { s.channels = 3; }); },
     "bad WAV: 3 channels"},
    {"rate too low", [] { return WithShape([](WavShape& s) { s.rate = 1000; }); },
     "bad WAV: sample rate 1000 Hz out of range"},
    {"byte rate wrong", [] { return WithWav([](Bytes& w) { Set32(w, 28, 1234); }); },
     "bad WAV: fmt chunk inconsistent"},
    {"data chunk past the end",
     [] { return WithWav([](Bytes& w) { Set32(w, 40, Get32(w, 40) + 2); }); },
     "bad WAV: chunk 'data' runs past the end"},
    {"a chunk named with control bytes, as a message quotes a file's bytes",
     [] {
         // Offset 36 holds the id of the data chunk and offset 40 its size. The size must grow
         // too: a renamed chunk that fits is passed over, and the error would be "no data chunk",
         // which quotes no name.
         return WithWav([](Bytes& w) {
             std::copy_n("\x1B[2J", 4, w.begin() + 36);
             Set32(w, 40, Get32(w, 40) + 2);
         });
     },
     "bad WAV: chunk '\\x1B[2J' runs past the end"},
    {"no data chunk", [] { return WithWav([](Bytes& w) { w[36] = 'j'; }); },
     "bad WAV: no data chunk"},
    {"two fmt chunks",
     [] { return WithWav([](Bytes& w) { std::copy_n("fmt ", 4, w.begin() + 36); }); },
     "bad WAV: two fmt chunks"},
    {"data before fmt",
     [] {
         // Bytes 0 to 11 are the RIFF header, 12 to 35 the fmt chunk (8 of header, 16 of body),
         // and the data chunk follows. Swapping the two chunks keeps the total length, so the RIFF
         // size still holds and only the order is wrong.
         return WithWav([](Bytes& w) {
             Bytes moved(w.begin(), w.begin() + 12);
             moved.insert(moved.end(), w.begin() + 36, w.end());
             moved.insert(moved.end(), w.begin() + 12, w.begin() + 36);
             w = moved;
         });
     },
     "bad WAV: data chunk before the fmt chunk"},
};

// GoogleTest finds this through the argument's namespace and prints the row's words instead of the
// raw bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.what;
}

class ReaderFault : public ::testing::TestWithParam<Fault> {};

// Puts the row's file, folder or pipe at a path in a fresh folder, then loads it. Folder and pipe
// rows set `write` to false, since both need the path to be free.
TEST_P(ReaderFault, IsRefusedNamingTheFileAndTheFault) {
    const Fault& f = GetParam();
    TempFolder dir;
    const std::string path = dir.file("sndfx.sdl");
    if (f.write) WriteFile(path, f.bytes());
    // Needs the file written just before. The one row that uses it asks for 64 MiB and one byte,
    // the 67108865 in its message.
    if (f.growTo) std::filesystem::resize_file(path, f.growTo);
    if (f.folder) std::filesystem::create_directory(path);
    // Nothing opens the pipe for writing, and an ordinary open for reading waits for a writer, so
    // a reader that opened it that way would hang here.
    if (f.fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); // and the load must not wait
    }

    TDGCSoundLib lib;
    try {
        lib.LoadFromFile(path);
        // FAIL returns from the test rather than throwing, so the handler below doesn't catch it.
        // An exception of a type other than runtime_error goes past the handler and fails the test
        // as well.
        FAIL() << "loaded a library with a fault: " << f.what;
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        // With a start position of 0, rfind matches only at the very front, so the path must open
        // the message. The fault's text may stand anywhere after it, as in "sound 4 (s4): bad WAV:
        // ...".
        EXPECT_EQ(msg.rfind(path + ": ", 0), 0u) << msg;
        EXPECT_NE(msg.find(f.message), std::string::npos) << msg;
    }
    // The object was new, so a count other than 0 would mean that a failed load had left some
    // sounds behind.
    EXPECT_EQ(lib.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReaderFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& i) {
                             // Test names may hold only letters, digits and underscores: "24-bit
                             // samples" becomes "24_bit_samples". The cast is there because
                             // isalnum is undefined for negative char values.
                             std::string n;
                             for (const char* c = i.param.what; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// Sounds of every allowed shape come back byte for byte, in file order.
TEST(Reader, RoundTripsEveryAllowedShape) {
    std::vector<Entry> e = StandardEntries();
    e[1].wav = MakeWav({2, 44100, 16, 500});
    e[2].wav = MakeWav({1, 8000, 8, 301}); // odd data length: padded
    e[3].wav = MakeWav({2, 96000, 8, 10});
    {
        // An extra chunk before fmt is skipped.
        Bytes w = MakeWav({});
        const Bytes list = {'L', 'I', 'S', 'T', 2, 0, 0, 0, 'h', 'i'};
        w.insert(w.begin() + 12, list.begin(), list.end());
        // The RIFF size counts everything after the first 8 bytes, so the ten bytes put in must be
        // added or the WAV is refused for its size.
        Set32(w, 4, static_cast<std::uint32_t>(w.size() - 8));
        e[5].wav = w;
    }
    // Fifteen characters and the terminator fill the 16-byte name field, so this is the longest
    // name that fits.
    e[6].name = "fifteen chars 6";
    e.push_back({"extra", MakeWav({})});
    TempFolder dir;
    const Bytes file = MakeLibrary(e);
    WriteFile(dir.file("sndfx.sdl"), file);

    TDGCSoundLib lib;
    lib.LoadFromFile(dir.file("sndfx.sdl"));
    ASSERT_EQ(lib.count(), e.size());
    // Parsed in place: each WAV is a view into the one buffer the file was read into.
    const auto* base = static_cast<const std::uint8_t*>(lib.bytes().get());
    for (std::size_t n = 0; n < e.size(); ++n) {
        EXPECT_EQ(lib.sound(n).name, e[n].name);
        EXPECT_EQ(Bytes(lib.sound(n).wav.begin(), lib.sound(n).wav.end()), e[n].wav)
            << "sound " << n;
        // Equal bytes would also pass for a copy; only the address shows that none was made.
        EXPECT_EQ(lib.sound(n).wav.data(), base + WavOffset(file, n)) << "sound " << n;
    }
    const WavFormat odd = ParseWav(lib.sound(2).wav.data(), lib.sound(2).wav.size());
    // The padding byte after the odd data isn't a frame: 301, not 302.
    EXPECT_EQ(odd.frames(), 301u);
    EXPECT_EQ(odd.rate, 8000);
    const WavFormat listed = ParseWav(lib.sound(5).wav.data(), lib.sound(5).wav.size());
    // The samples normally start at 44 (12 + 24 + 8); the LIST chunk moves them on by its 10
    // bytes.
    EXPECT_EQ(listed.dataOffset, 54u);
}

// One long low sound alone stays within the bound.
TEST(Reader, TakesALongLowSoundWithinTheBound) {
    // The counterpart of the row "too large to play": the same five-minute sound, but once instead
    // of twice, must load.
    std::vector<Entry> e = StandardEntries();
    e[0].wav = MakeWav({1, 8000, 8, 8000 * 300});
    TDGCSoundLib lib;
    lib.LoadFromBytes("sndfx.sdl", MakeLibrary(e));
    EXPECT_EQ(lib.count(), 10u);
    EXPECT_LT(
        TDGCSoundLib::DecodedBytes(ParseWav(lib.sound(0).wav.data(), lib.sound(0).wav.size())),
        TDGCSoundLib::kMaxDecodedBytes);
}

// A library that fails to load leaves the one loaded before in place.
TEST(Reader, KeepsTheOldSoundsWhenALoadFails) {
    TempFolder dir;
    // Twelve sounds rather than the usual ten, so that the count below can only come from this
    // file.
    WriteFile(dir.file("good.sdl"), MakeLibrary(StandardEntries(12)));
    WriteFile(dir.file("bad.sdl"), Bytes{'T', 'S', 'F'});
    TDGCSoundLib lib;
    lib.LoadFromFile(dir.file("good.sdl"));
    EXPECT_THROW(lib.LoadFromFile(dir.file("bad.sdl")), std::runtime_error);
    EXPECT_EQ(lib.count(), 12u);
}

} // namespace
} // namespace tottle::test
