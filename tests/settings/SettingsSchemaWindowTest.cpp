// The Settings window as the schema makes it: one control for each entry,
// found by its name, with the entry's caption, in the entry's box, showing
// each value and reporting each change as that entry's key.
#include "settings/SettingsWindow.h"
#include "toolkit/widgets/Button.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace tottle;

namespace {

std::string nameOf(const SettingEntry& e) {
    return std::string(e.group) + "/" + e.key;
}

// The heading of each box of the window.
const std::map<SettingsBox, QString> Headings = {
    {SettingsBox::Display, "Display"},   {SettingsBox::Sound, "Sound"},
    {SettingsBox::Play, "Play"},         {SettingsBox::Keys, "Keys"},
    {SettingsBox::Editor, "Edit Mazes"},
};

// The caption of a control: its own text, or the label that names it.
QString captionOf(const QWidget& window, const QWidget* control) {
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() == control) return l->text();
    return {};
}

// The heading of the box a control sits in.
QString headingOf(const QWidget* control) {
    for (const QLabel* l : control->parentWidget()->findChildren<QLabel*>())
        if (l->objectName() == control->parentWidget()->objectName() + "Heading") return l->text();
    return {};
}

// The value a control shows, as its entry keeps it.
int shownBy(const QWidget* control) {
    if (auto* c = qobject_cast<const QCheckBox*>(control)) return c->isChecked();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentIndex();
    if (auto* c = qobject_cast<const QSlider*>(control)) return c->value();
    return -1;
}

struct Change {
    Settings settings;
    std::string key; // group/key
};

class SettingsSchemaWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TFormSettings>();
        form->setOnChanged([this](const Settings& s, const char* group, const char* key) {
            changes.push_back({s, std::string(group) + "/" + key});
        });
    }
    QWidget* control(const SettingEntry& e) const {
        return form->findChild<QWidget*>(QString::fromLatin1(e.shown.control));
    }

    std::unique_ptr<TFormSettings> form;
    std::vector<Change> changes;
};

} // namespace

TEST_F(SettingsSchemaWindow, EachEntryHasOneControlWithItsCaptionInItsBox) {
    for (const SettingEntry& e : settingsSchema()) {
        SCOPED_TRACE(nameOf(e));
        const QString name = QString::fromLatin1(e.shown.control);
        ASSERT_EQ(form->findChildren<QWidget*>(name).size(), 1);
        const QWidget* c = control(e);
        EXPECT_EQ(captionOf(*form, c), QString::fromUtf8(e.shown.label));
        EXPECT_EQ(headingOf(c), Headings.at(e.shown.box));
        switch (e.type) {
        case SettingType::Switch: EXPECT_TRUE(qobject_cast<const QCheckBox*>(c)); break;
        case SettingType::Keys: EXPECT_TRUE(dynamic_cast<const TButton*>(c)); break;
        case SettingType::Range: {
            auto* slider = qobject_cast<const QSlider*>(c);
            ASSERT_TRUE(slider);
            EXPECT_EQ(slider->minimum(), e.lo);
            EXPECT_EQ(slider->maximum(), e.hi);
            break;
        }
        case SettingType::Choice: {
            auto* list = qobject_cast<const QComboBox*>(c);
            ASSERT_TRUE(list);
            ASSERT_EQ(list->count(), static_cast<int>(e.choices.size()));
            for (int i = 0; i < list->count(); ++i)
                EXPECT_EQ(list->itemText(i),
                          QString::fromUtf8(e.choices[static_cast<std::size_t>(i)].label));
            break;
        }
        }
        EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus);
    }
}

TEST_F(SettingsSchemaWindow, EachControlShowsEachValueAndReportsEachChange) {
    for (const SettingEntry& e : settingsSchema()) {
        if (e.type == SettingType::Keys) continue; // pressed in turn: SettingsWindowTest
        SCOPED_TRACE(nameOf(e));
        QWidget* c = control(e);
        ASSERT_TRUE(c);
        for (int v = e.lo; v <= e.hi; ++v) {
            Settings s;
            e.set(s, v);
            form->setSettings(s);
            EXPECT_EQ(shownBy(c), v);
            EXPECT_EQ(form->settings(), s);
        }
        EXPECT_TRUE(changes.empty());

        // From the defaults to the next value, as the player would change it.
        form->setSettings(Settings{});
        const int next = e.byDefault < e.hi ? e.byDefault + 1 : e.lo;
        if (auto* check = qobject_cast<QCheckBox*>(c)) check->setChecked(next != 0);
        if (auto* list = qobject_cast<QComboBox*>(c)) list->setCurrentIndex(next);
        if (auto* slider = qobject_cast<QSlider*>(c)) slider->setValue(next);
        Settings expected;
        e.set(expected, next);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].key, nameOf(e));
        EXPECT_EQ(changes[0].settings, expected);
        EXPECT_EQ(form->settings(), expected);
        changes.clear();
    }
}
