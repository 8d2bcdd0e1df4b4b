#pragma once
// A fresh Edit Mazes window over a folder of maze files, its game folder, with
// its message boxes and error reports recorded instead of shown.
#include "TempFolder.h"
#include "editor/FormMaze.h"
#include "toolkit/Events.h"
#include "toolkit/widgets/ErrorReport.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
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
        TottleApplication::running()->reportTo(&reports);
        form = std::make_unique<TFormMaze>(dir.path().string());
    }
    void TearDown() override {
        form.reset();
        TottleApplication::running()->reportTo(nullptr);
    }

    TempFolder dir;
    Reports reports;
    std::unique_ptr<TFormMaze> form;
};

} // namespace tottle::test
