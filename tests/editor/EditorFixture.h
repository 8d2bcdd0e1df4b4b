#pragma once
// A fresh Edit Mazes window over a folder of maze files that is the working
// directory, with its message boxes and error reports recorded instead of
// shown.
#include "TempFolder.h"
#include "editor/FormMaze.h"
#include "toolkit/Events.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tottle::test {

struct Reports : EventSink {
    std::vector<std::string> messages, errors;
    std::function<void()> whileShown; // runs while the message box is up
    void sound(const char*, int) override {}
    void message(const std::string& t) override {
        messages.push_back(t);
        if (whileShown) whileShown();
    }
    void error(const std::string& t) override { errors.push_back(t); }
};

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(::getcwd(oldDir_, sizeof oldDir_));
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        setEventSink(&reports);
        form = std::make_unique<TFormMaze>();
    }
    void TearDown() override {
        form.reset();
        setEventSink(nullptr);
        ASSERT_EQ(::chdir(oldDir_), 0);
    }

    TempFolder dir;
    Reports reports;
    std::unique_ptr<TFormMaze> form;

private:
    char oldDir_[4096] = {};
};

} // namespace tottle::test
