// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Beyond the design, as a desktop user expects: F1, and what a screen
// reader is told about each control.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;

std::string AccessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(which).toStdString() : std::string("<none>");
}

TEST_F(MainWindowTest, F1OpensHelpAsTheQuestionMarkDoes) {
    QTest::keyClick(Widget(form().Red), Qt::Key_F1);
    ASSERT_TRUE(form().frmHelp.IsLoaded());
    EXPECT_TRUE(Window(*form().frmHelp)->isVisible());
    EXPECT_EQ(form().frmHelp->lblTopic.Caption(), "Hidden Options");
}

TEST_F(MainWindowTest, SlidesTellScreenReadersTheirChannelAndValue) {
    QTest::keyClick(Widget(form().Grn), Qt::Key_Up);
    struct Row {
        tk::VScrollBar* slide;
        const char* name;
        int value;
    };
    for (const Row& row :
         {Row{&form().Red, "Red", 0}, Row{&form().Grn, "Green", 51}, Row{&form().Blu, "Blue", 0}}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Widget(*row.slide));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.name);
        ASSERT_NE(accessible->valueInterface(), nullptr);
        // Qt's own position runs the other way; the reader gets the channel.
        EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), row.value) << row.name;
        EXPECT_EQ(accessible->valueInterface()->maximumValue().toInt(), 255);
        EXPECT_EQ(accessible->valueInterface()->minimumValue().toInt(), 0);
    }
}

TEST_F(MainWindowTest, LabelsValueBoxSelectorsAndButtonsAreNamed) {
    QTest::keyClick(Widget(form().Blu), Qt::Key_Up);
    // The channel labels' names and the value box's are in screenreader_test.cpp.
    EXPECT_EQ(AccessibleText(Widget(form().cmbColorCode), QAccessible::Description), "Code format");
    EXPECT_EQ(AccessibleText(Widget(form().cmbInc), QAccessible::Description), "Slide step");
    EXPECT_EQ(AccessibleText(Widget(form().cmdHelp), QAccessible::Name), "Help");
    // Hidden buttons are named by their captions, which follow the state.
    EXPECT_EQ(AccessibleText(Widget(form().cmd(0)), QAccessible::Name), "Web Safe?");
    form().cmd_Click(3);
    EXPECT_EQ(AccessibleText(Widget(form().cmd(3)), QAccessible::Name), "Normal Position");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Widget(form().txtValue));
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()).toStdString(),
              "#000033");
}

}  // namespace
