/*
 * Checks DroppedFiles, which remembers the paths of recent drops and reads only those back for the
 * page, and checks base64_encode. remember must come before read. read first matches the path
 * against the remembered ones, then refuses anything that is not a regular file or is above a byte
 * cap. It returns the whole content or an error text naming the path. On POSIX the tests create
 * pipes, links and non-UTF-8 names, and on Linux inotify shows that a refused pipe is never
 * opened.
 */
#include "framework/plugins/dropped_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/plugins/drop_events.hpp"
#include "test_support/scoped_env.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

namespace {

using namespace fw;

// Creates files and folders inside a temporary directory that is removed when the test ends; each
// call returns the full path.
struct DropFolder {
    test_support::TempDir dir;

    std::string file(const std::string& name, const std::string& content) const {
        std::string path = dir.path() + "/" + name;
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned. Binary mode keeps \r\n unchanged.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string folder(const std::string& name) const {
        std::string path = dir.path() + "/" + name;
        std::filesystem::create_directory(path);
        return path;
    }
};

TEST(DroppedFiles, ReadsADroppedFileWholeByteForByte) {
    DropFolder d;
    // The explicit length of 14 keeps the embedded NUL and the bytes after it, which a plain C
    // string would cut off. The read must return all of them, CR, NUL and BOM included.
    const std::string bytes("M\xfcller;5\r\n\0\xff\xef\xbb\xbf", 14);
    const std::string roster = d.file("kader.csv", bytes);
    DroppedFiles dropped;
    // A folder is remembered in the same drop as the file, so one drop may mix kinds.
    dropped.remember({d.folder("Shoot"), roster});
    auto content = dropped.read(roster);
    ASSERT_TRUE(content) << content.error();
    EXPECT_EQ(*content, bytes);
}

TEST(DroppedFiles, RefusesWhatWasNotDroppedAFolderAndTooLargeFiles) {
    DropFolder d;
    const std::string dropped_file = d.file("a.csv", "x");
    const std::string other = d.file("b.csv", "y");
    const std::string folder = d.folder("Shoot 2");
    const std::string exactly_cap = d.file("cap.csv", std::string(16, 'a'));
    const std::string above_cap = d.file("big.csv", std::string(17, 'a'));
    const std::string missing = d.dir.path() + "/weg.csv";
    DroppedFiles dropped;
    // The missing path is remembered too. Being dropped does not mean a file exists, so the read
    // gets as far as opening and reports why it failed.
    dropped.remember({dropped_file, folder, exactly_cap, above_cap, missing});

    EXPECT_EQ(dropped.read(other, 16).error(),
              "„" + other + "“ wurde nicht auf das Fenster gezogen");
    // The temporary directory holds dropped files but was not dropped itself, so remembering a
    // path does not extend to its parents.
    EXPECT_EQ(dropped.read(d.dir.path(), 16).error(),
              "„" + d.dir.path() + "“ wurde nicht auf das Fenster gezogen");
    EXPECT_EQ(dropped.read(folder, 16).error(), "„" + folder + "“ ist keine Datei");
    // The cap is inclusive: 16 bytes under a cap of 16 are read, while 17 are refused with the cap
    // named in the message.
    EXPECT_EQ(dropped.read(exactly_cap, 16).value_or("<error>"), std::string(16, 'a'));
    EXPECT_EQ(dropped.read(above_cap, 16).error(), "„" + above_cap + "“ ist grösser als 16 Bytes");
    EXPECT_TRUE(dropped.read(missing, 16)
                    .error()
                    .starts_with("„" + missing + "“ kann nicht gelesen werden: "));
}

TEST(DroppedFiles, TheDefaultCapIsEightMiB) {
    DropFolder d;
    const std::string at_cap = d.file("at.csv", "");
    const std::string above = d.file("above.csv", "");
    // resize_file sets the exact sizes without writing the content. The message for the default
    // cap says 8 MiB rather than a byte count.
    std::filesystem::resize_file(at_cap, kDroppedFileMaxBytes);
    std::filesystem::resize_file(above, kDroppedFileMaxBytes + 1);
    DroppedFiles dropped;
    dropped.remember({at_cap, above});
    EXPECT_EQ(dropped.read(at_cap).value_or("").size(), kDroppedFileMaxBytes);
    EXPECT_EQ(dropped.read(above).error(), "„" + above + "“ ist grösser als 8 MiB");
}

TEST(DroppedFiles, RemembersOnlyTheRecentDropsOfThePage) {
    DropFolder d;
    const std::string first = d.file("first.csv", "1");
    DroppedFiles dropped;
    dropped.remember({first});
    // With one path per drop, first plus kDropsRemembered - 1 more drops fill the memory exactly,
    // and the next drop pushes out the oldest.
    for (std::size_t i = 1; i < kDropsRemembered; ++i)
        dropped.remember({d.file(std::to_string(i) + ".csv", "n")});
    EXPECT_TRUE(dropped.was_dropped(first));
    const std::string last = d.file("last.csv", "9");
    dropped.remember({last});
    EXPECT_FALSE(dropped.was_dropped(first));
    // An evicted path gets the same error as one that was never dropped.
    EXPECT_TRUE(dropped.read(first).error().ends_with("wurde nicht auf das Fenster gezogen"));
    EXPECT_EQ(dropped.read(last).value_or(""), "9");
    // forget_all clears every remembered drop at once.
    dropped.forget_all();
    EXPECT_FALSE(dropped.was_dropped(last));
}

#ifdef _WIN32
// Windows names are UTF-16 text, so the bytes of a path never fail to be UTF-8 there; if they
// did, the read is an error, not an exception.
TEST(DroppedFiles, APathThatIsNotUtf8IsAnErrorOnWindows) {
    DropFolder d;
    const std::string path = d.dir.path() + "\\M\xfcller.csv";
    DroppedFiles dropped;
    dropped.remember({path});
    // This is the text the page gets for that name: U+FFFD, then the byte's hex digits. It maps
    // back to the remembered drop, so the error comes from the read itself, not from the
    // dropped-path check.
    const std::string text = d.dir.path() +
                             "\\M\xef\xbf\xbd"
                             "fcller.csv";
    EXPECT_TRUE(
        dropped.read(text).error().starts_with("„" + text + "“ kann nicht gelesen werden: "));
}
#else
// Names from old archives copied from other systems are often not UTF-8; two of them may differ
// only in such bytes. Each is read through the text the page got for it, and only that one.
TEST(DroppedFiles, ReadsNamesThatAreNotUtf8ThroughTheTextsThePageGot) {
    DropFolder d;
    const std::string mueller = d.file("M\xfcller.csv", "M\xfcller;5\n");
    const std::string moeller = d.file("M\xf6ller.csv", "M\xf6ller;9\n");
    const std::string folder = d.folder("Shoot \xe9t\xe9");
    DroppedFiles dropped;
    dropped.remember({mueller, moeller, folder});
    // The texts are taken from a real drop payload, so each read goes through exactly the mapping
    // the page received, and each text must lead back to its own raw name.
    const auto texts =
        nlohmann::json::parse(drag_drop_payload({mueller, moeller, folder}, {0, 0}))["paths"];
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(dropped.read(texts[0].get<std::string>()).value_or("<error>"), "M\xfcller;5\n");
    EXPECT_EQ(dropped.read(texts[1].get<std::string>()).value_or("<error>"), "M\xf6ller;9\n");
    EXPECT_EQ(dropped.read(texts[2].get<std::string>()).error(),
              "„" + texts[2].get<std::string>() + "“ ist keine Datei");
    // Neither the plain repair of the names nor their raw bytes name a dropped file.
    for (const std::string& other : {d.dir.path() + "/M\xef\xbf\xbdller.csv", mueller}) {
        EXPECT_TRUE(dropped.read(other).error().ends_with("wurde nicht auf das Fenster gezogen"))
            << other;
    }
}
#endif

#ifndef _WIN32
// A pipe would block the reader for as long as nobody writes to it.
TEST(DroppedFiles, RefusesAPipeWithoutWaitingForIt) {
    DropFolder d;
    const std::string pipe = d.dir.path() + "/kader.csv";
    // Only the error text is checked here; if read opened the pipe for a plain blocking read, the
    // test would hang rather than fail.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    DroppedFiles dropped;
    dropped.remember({pipe});
    EXPECT_EQ(dropped.read(pipe).error(), "„" + pipe + "“ ist keine Datei");
}

TEST(DroppedFiles, ReadsALinkToAFileAndRefusesLinksToAPipeOrADevice) {
    DropFolder d;
    const std::string roster = d.file("kader.csv", "Muster;7\n");
    const std::string pipe = d.dir.path() + "/rohr";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    DroppedFiles dropped;
    std::vector<std::string> links;
    // Three links point to a regular file, a pipe and /dev/null. The file type is judged on the
    // target, so only the first is read, while the errors still name the link path.
    for (const std::string& target : {roster, pipe, std::string("/dev/null")}) {
        links.push_back(d.dir.path() + "/link-" + std::to_string(links.size()) + ".csv");
        ASSERT_EQ(::symlink(target.c_str(), links.back().c_str()), 0);
    }
    dropped.remember(links);
    EXPECT_EQ(dropped.read(links[0]).value_or("<error>"), "Muster;7\n");
    EXPECT_EQ(dropped.read(links[1]).error(), "„" + links[1] + "“ ist keine Datei");
    EXPECT_EQ(dropped.read(links[2]).error(), "„" + links[2] + "“ ist keine Datei");
}
#endif

#ifdef __linux__
// Opening a pipe for reading, even without blocking, lets go a writer that waits on it: the
// program behind it would think someone reads. A refused pipe is never opened, which inotify
// tells at once (an open queues its event before the open returns).
TEST(DroppedFiles, LeavesADroppedPipeUnopenedAndItsWaitingWriterWaiting) {
    DropFolder d;
    const std::string pipe = d.dir.path() + "/kader.csv";
    const std::string link = d.dir.path() + "/verknüpfung.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
    // IN_NONBLOCK makes a read of the watch return -1 at once when no open event is queued,
    // instead of waiting for one.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, pipe.c_str(), IN_OPEN), 0);

    std::atomic<pid_t> writer_task{0};
    std::atomic<bool> released{false};
    std::thread writer([&] {
        // The kernel thread id lets the main thread look up this thread's current system call
        // under /proc.
        writer_task = static_cast<pid_t>(::syscall(SYS_gettid));
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
        // This is set only after open returns, which needs a reader on the pipe.
        released = true;
        if (fd >= 0)
            ::close(fd);
    });
    // The writer is waiting once its thread sits in the open call.
    const auto waiting = [&] {
        const pid_t task = writer_task;
        std::ifstream syscall("/proc/self/task/" + std::to_string(task) + "/syscall");
        long number = -1;
        // The syscall file starts with the number of the call the task is blocked in; SYS_openat
        // means the writer is sitting in open.
        return task != 0 && (syscall >> number) && number == SYS_openat;
    };
    // Polls every millisecond for at most 30 seconds. If the writer never blocks, the assertion
    // below stops the test.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !waiting() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(waiting());

    DroppedFiles dropped;
    // Both the pipe and a link to it are dropped, and neither read may open the pipe.
    dropped.remember({pipe, link});
    EXPECT_EQ(dropped.read(pipe).error(), "„" + pipe + "“ ist keine Datei");
    EXPECT_EQ(dropped.read(link).error(), "„" + link + "“ ist keine Datei");
    char events[4096];
    // No queued IN_OPEN event means nothing opened the pipe, and released still false means the
    // writer is still waiting.
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the pipe was opened";
    EXPECT_FALSE(released);

    // A non-blocking read open completes the writer's open, so join returns. The later event read
    // then shows the watch does record opens, which gives the earlier empty read its meaning.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // let it go
    writer.join();
    EXPECT_TRUE(released);
    EXPECT_GT(::read(watch, events, sizeof events), 0) << "the watch sees opens";
    ::close(reader);
    ::close(watch);
}
#endif

// Uses the standard alphabet with = padding: one byte gives two characters and ==, two bytes give
// three and =, and three bytes give four with none. NUL and high bytes are encoded as raw bytes,
// so + and / appear for high values.
TEST(Base64Encode, StandardAlphabetWithPadding) {
    for (auto [bytes, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"", ""},
             {"f", "Zg=="},
             {"fo", "Zm8="},
             {"foo", "Zm9v"},
             {"foob", "Zm9vYg=="},
             {std::string("\xff\x00\xfe", 3), "/wD+"},
             {"M\xfcller", "TfxsbGVy"},
         }) {
        EXPECT_EQ(base64_encode(bytes), text) << text;
    }
}

}  // namespace
