#pragma once

// Quality test definitions stored through their editor, as the tests of the definitions and of the tests made
// from them start.

#include <tuple>
#include <vector>

#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "planning/quality_member.h"
#include "planning/tests/planning_test_support.h"
#include "testing/scripted_prompter.h"

namespace zitra::planning::test {

// A question of a definition: its text, limits and tolerances in percent.
struct DefinitionQuestion {
    const char* text;
    double low;
    double high;
    double plus;
    double minus;
};

inline documents::EditorLogin definitionLogin() {
    return {kCompany,
            QStringLiteral("ADMIN"),
            QStringLiteral("TL"),
            QDate(2026, 11, 20),
            QString::fromUtf8("Yönetici"),
            QStringLiteral("A"),
            QString(),
            1,
            1};
}

inline documents::CommandServices definitionServices(zitra::testing::ScriptedPrompter& prompter) {
    return {prompter, QDateTime(QDate(2026, 11, 20), QTime(9, 0)), [](const QString&) { return false; }};
}

// A new definition in its editor: the test's name, department and material typed, each question a line.
inline std::unique_ptr<QualityDefinitionEditor> typedDefinition(
    const QString& material, const QString& materialName, const std::vector<DefinitionQuestion>& questions,
    const QString& testName = QStringLiteral("BRIX")) {
    auto editor = std::make_unique<QualityDefinitionEditor>(db(), definitionLogin());
    editor->slipNew();
    editor->header().set("TESTADI", testName);
    editor->header().set("DEPARTMANADI", QString::fromUtf8("KALİTE"));
    editor->takeMaterial(material, materialName);
    for (const DefinitionQuestion& q : questions) {
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("SORU", QString::fromUtf8(q.text));
        line.set("MINDEGER", q.low);
        line.set("MAXDEGER", q.high);
        line.set("ARTIDEGER", q.plus);
        line.set("EKSIDEGER", q.minus);
        editor->mirrorLineSync(row);
    }
    return editor;
}

// Definition of M01 ("BRIX") with its two questions, stored; returns its number.
inline double storeDefinition(const std::vector<DefinitionQuestion>& questions = {{"ŞEKER", 100, 110, 5, 2},
                                                                                  {"ASİT", 10, 20, 10, 5}}) {
    zitra::testing::ScriptedPrompter prompter;
    auto editor = typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"), questions);
    const double number = editor->header().num("FISNO");
    const documents::CommandResult saved = documents::slipSave(*editor, definitionServices(prompter));
    EXPECT_TRUE(saved.done()) << saved.message.toStdString();
    editor->close();
    return number;
}

}  // namespace zitra::planning::test
