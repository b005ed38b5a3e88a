/*
 * Builds small windows from nested layout descriptions, then reads the result back through Qt's
 * own widget tree and layouts: parents, form rows, group titles and tab pages. The inputs are
 * created without a parent and belong to the window once attachTo has run, so the tests delete
 * none of them.
 */
#include "ui/layout_builder.h"

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zitra::ui;

namespace {

TEST(LayoutBuilder, nestsGroupsFormsAndRowsWithTheWidgetsOwnedByTheWindow) {
    QWidget window;
    auto* code = new QLineEdit;
    code->setObjectName("code");
    auto* name = new QLineEdit;
    auto* save = new QPushButton("Kaydet");
    Column{
        Group{"Stok Bilgileri", {Form{"Kodu", code, br, "Adı", name}}},
        Row{st, save},
    }
        .attachTo(&window);

    EXPECT_EQ(code->window(), &window);
    EXPECT_EQ(save->window(), &window);
    auto* group = window.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Stok Bilgileri");
    auto* form = group->findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // The br ends a form row: Kodu with its field is row 0 and Adı with its field is row 1.
    EXPECT_EQ(form->rowCount(), 2);
    auto* label = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Kodu");
    EXPECT_EQ(form->itemAt(1, QFormLayout::FieldRole)->widget(), name);
}

TEST(LayoutBuilder, aFormRowMayHoldSeveralFields) {
    QWidget window;
    auto* from = new QLineEdit;
    auto* to = new QLineEdit;
    Form{"Tarih", from, to, br}.attachTo(&window);
    auto* form = qobject_cast<QFormLayout*>(window.layout());
    ASSERT_NE(form, nullptr);
    // The closing br adds no empty second row, and both dates share the one row labelled Tarih.
    EXPECT_EQ(form->rowCount(), 1);
    EXPECT_EQ(from->window(), &window);
    EXPECT_EQ(to->window(), &window);
}

TEST(LayoutBuilder, tabsGetPagesWithTheirTitles) {
    QWidget window;
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    // A page takes a layout or a bare widget, and the name given here is the object name findChild
    // looks up.
    Column{Tabs{Tab{"Genel", {Column{a}}}, Tab{"Fiyatlar", {b}}}.named("pages")}.attachTo(&window);
    auto* tabs = window.findChild<QTabWidget*>("pages");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Fiyatlar");
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(b));
}

}  // namespace
