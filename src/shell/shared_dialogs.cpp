/*
 * Registers three modal dialogs as pickers, which callers reach by class name and which answer
 * with a map or with nothing. askScreenData wraps the first one: it picks by name, turns the
 * number into a DialogChoice and stores it in the session. registerSharedDialogs has to run first
 * for that question to appear.
 */
#include "shell/shared_dialogs.h"

#include <QApplication>

#include "db/db_error.h"
#include "shell/borcalacak_dialog.h"
#include "shell/firma_listesi.h"
#include "shell/question_dialogs.h"

namespace zitra::shell {

void registerSharedDialogs(session::FormRegistry& forms) {
    forms.registerPicker(QStringLiteral("Tfrmdialog"),
                         [](session::FormContext&) -> std::optional<QVariantMap> {
                             Tfrmdialog dialog(QApplication::activeWindow());
                             // The result of exec is not used; the answer comes from the dialog
                             // itself, so this picker returns a map however the dialog was closed.
                             dialog.exec();
                             return QVariantMap{{QStringLiteral("DialogResult"), dialog.answer()}};
                         });
    forms.registerPicker(QStringLiteral("Tborcalacak"),
                         [](session::FormContext& ctx) -> std::optional<QVariantMap> {
                             if (!ctx.database())
                                 return std::nullopt;
                             // A DbError is shown to the user and then gives the same empty result
                             // as having no database.
                             try {
                                 Tborcalacak dialog(*ctx.database(), QApplication::activeWindow());
                                 dialog.exec();
                                 return QVariantMap{{QStringLiteral("ADI"), dialog.chosen()}};
                             } catch (const db::DbError& error) {
                                 ctx.prompter().error(error.message());
                                 return std::nullopt;
                             }
                         });
    forms.registerPicker(QStringLiteral("Tfirma_listesi"),
                         [](session::FormContext& ctx) -> std::optional<QVariantMap> {
                             if (!ctx.lookups())
                                 return std::nullopt;
                             Tfirma_listesi dialog(ctx.lookups()->lookup(QStringLiteral("SIRKETT")),
                                                   QApplication::activeWindow());
                             // Unlike the two pickers above, this one tells acceptance from
                             // closing, so a company that was merely highlighted is not returned.
                             if (dialog.exec() != QDialog::Accepted)
                                 return std::nullopt;
                             return QVariantMap{{QStringLiteral("SIRKOD"), dialog.currentCompany()}};
                         });
}

session::DialogChoice askScreenData(session::FormContext& ctx) {
    const auto row = ctx.pickers().pick(QStringLiteral("Tfrmdialog"), {});
    // A missing row or key reads as 0, which matches neither Kaydet (1) nor Sil (2). The choice
    // then keeps its starting value Vazgec, so an unexpected number never leads to saving or
    // deleting.
    const int answer = row ? row->value(QStringLiteral("DialogResult")).toInt() : 0;
    auto choice = session::DialogChoice::Vazgec;
    if (answer == static_cast<int>(session::DialogChoice::Kaydet))
        choice = session::DialogChoice::Kaydet;
    else if (answer == static_cast<int>(session::DialogChoice::Sil))
        choice = session::DialogChoice::Sil;
    // Written on every path, so the answer to an earlier question does not linger after a
    // cancelled one.
    ctx.session().DialogResult = choice;
    return choice;
}

}  // namespace zitra::shell
