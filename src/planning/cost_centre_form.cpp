#include "planning/cost_centre_form.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVariantMap>
#include <algorithm>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "format/number_text.h"
#include "planning/cost_centre_member.h"
#include "planning/cost_centre_moves.h"
#include "planning/costing_run.h"
#include "session/form_context.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/typed_capitals.h"

namespace zitra::planning {

namespace {

using text::s;

const char kCalendarCode[] = "MALIYETTAKVIMIKODU";

// "Maliyet Yerleri": the family's window over a cost centre, with the widget names of its own screen. The
// code is the window's once left (a stored cost centre opens under it); the calendar is chosen by code or
// list; the lines are walked by their own keys and a line a costing run spread takes no typing; the
// production receipt lines of the calendar's range show on a tab of their own.
class CostCentreForm : public documents::DocumentEditorForm {
  public:
    CostCentreForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                   const session::UGFatura_& request, double code)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        static const std::pair<const char*, const char*> names[] = {
            {"save", "Kaydet"}, {"delete", "Sil"}, {"lineDelete", "SatirSil"}, {"close", "Cikis"}};
        for (const auto& [from, to] : names)
            if (auto* button = findChild<QPushButton*>(s(from)))
                button->setObjectName(s(to));
        grid()->setObjectName(s("Satirlar"));
        // The family's footer figures are none of a cost centre's.
        for (const char* name : {"footerProfit", "footerHeaderFields"})
            if (auto* box = findChild<QWidget*>(s(name)))
                box->parentWidget()->hide();
        if (auto* name = field("ADI"))
            ui::typeInCapitals(name);
        if (QLineEdit* calendar = field(kCalendarCode)) {
            ui::onEnter(calendar, [this] { takeCalendar(true); });
            ui::onKey(calendar, Qt::Key_F11, [this] { pickCalendar(); });
            ui::onLeave(calendar, [this] { takeCalendar(false); });
        }
        if (code != 0) {
            // Opened for a code (from the list): as if the code were typed and left.
            field("KODU")->setText(format::formatGeneral(code));
            editor_->header().set(s("KODU"), code);
            keyLeftStep();
        }
        if (!editor_->isLoaded())
            focusHeader(s("KODU"));
    }

  protected:
    CostCentreEditor& centre() { return static_cast<CostCentreEditor&>(*editor_); }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    // The code left: the stored cost centre opens (the cursor on its name), the code becomes the window's,
    // or another window holds it and the cursor goes back to it. The code the window already holds is
    // left as it is, with all that was typed under it.
    void keyLeftStep() override {
        const double code = editor_->header().num("KODU");
        if (holdsCode() && code == heldCode_)
            return;
        DocumentEditorForm::keyLeftStep();
        if (!holdsCode()) {
            heldCode_ = 0;
            focusHeader(s("KODU"));
            return;
        }
        heldCode_ = code;
        if (editor_->isLoaded()) {
            opened_ = true;
            focusHeader(s("ADI"));
        }
    }

    // "Kaydet": the code typed and not yet left is left first; a stored cost centre it opens is shown, not
    // written over, and a code another window holds writes nothing.
    bool slipSave() override {
        if (field("KODU")->text().trimmed().isEmpty()) {
            focusHeader(s("KODU"));
            return false;
        }
        opened_ = false;
        if (!finishFocusedField() || !codeIsTheWindows() || opened_)
            return false;
        centre().dropLinesWithoutCode();
        linesModel()->reload();
        const bool saved = DocumentEditorForm::slipSave();
        if (saved) {
            heldCode_ = 0;
            focusHeader(s("KODU"));
        }
        return saved;
    }

    // "Sil": the code typed and not yet left is the one deleted; a code reserved and never saved is only
    // given back, there being nothing stored to ask about.
    void slipDeleteStep() override {
        if (field("KODU")->text().trimmed().isEmpty()) {
            ctx_.prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            focusHeader(s("KODU"));
            return;
        }
        if (!finishFocusedField() || !codeIsTheWindows())
            return;
        if (editor_->isLoaded()) {
            DocumentEditorForm::slipDeleteStep();
            if (editor_->isLoaded())
                return;  // refused or declined: the cost centre stays on screen
        } else {
            try {
                editor_->close();
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
                return;
            }
            newDocumentAfterCommand();
        }
        heldCode_ = 0;
        focusHeader(s("KODU"));
    }

    // A spread line belongs to the costing run: "Satır Sil" leaves it.
    void lineCommandStep(const QString& command) override {
        const QModelIndex at = grid()->currentIndex();
        if (command == QLatin1String("lineDelete") && at.isValid() && editor_->lineTakesNoChange(at.row()))
            return;
        DocumentEditorForm::lineCommandStep(command);
    }

    void memberCommandStep(const QString& command) override {
        if (command == QLatin1String("lineInsert"))
            insertLine();
    }

    void noCardStep(int row) override {
        const double code = editor_->lines()[std::size_t(row)].num("GENELGIDERKODU");
        if (ctx_.prompter().confirm(s("Genel Gider Kartı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                    s("Dikkat")))
            ctx_.forms().open(s("Tgenelgiderkarti"), QVariantMap{{s("KODU"), code}});
    }

    void afterEnterInGrid(int row, int column) override { moveInLines(CentreKey::Enter, row, column); }

    bool gridKey(const QKeyEvent& event) override {
        const QModelIndex at = grid()->currentIndex();
        if (!at.isValid() || (event.modifiers() & ~Qt::KeypadModifier).toInt() != 0)
            return false;
        const int row = at.row();
        const int column = at.column();
        switch (event.key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return moveInLines(CentreKey::Enter, row, column);
            case Qt::Key_Up:
                return moveInLines(CentreKey::Up, row, column);
            case Qt::Key_Down:
                return moveInLines(CentreKey::Down, row, column);
            case Qt::Key_Tab:
                // Tab off the last column goes to the next line, only from a line with its overhead card.
                if (column + 1 < linesModel()->columnCount())
                    return false;
                if (centreLinesMove(CentreKey::Tab, row, column, linesModel()->rowCount(),
                                    linesModel()->columnCount(), lineState(row))
                            .kind == CentreMove::Default &&
                    row + 1 < linesModel()->rowCount())
                    grid()->setCurrentIndex(linesModel()->index(row + 1, 0));
                return true;
            case Qt::Key_F11:
                if (linesModel()->column(column).field != QLatin1String("GENELGIDERKODU") ||
                    editor_->lineTakesNoChange(row))
                    return false;
                pickCard(row);
                return true;
            default:
                return false;
        }
    }

  private:
    QLineEdit* field(const char* column) const { return findChild<QLineEdit*>(s(column)); }

    bool holdsCode() const { return editor_->isLoaded() || editor_->holdsRow(); }

    // Whether the code in the box is the window's: the one it holds, or one typed and not yet left, which is
    // left now (another window's is refused, a stored one opens).
    bool codeIsTheWindows() {
        const std::optional<double> typed = format::parseNumber(field("KODU")->text().trimmed());
        if (!typed)
            return false;
        if (holdsCode() && *typed == heldCode_)
            return true;
        if (editor_->header().num("KODU") != *typed) {
            editor_->header().set(s("KODU"), *typed);
            editor_->markChanged();
        }
        keyLeftStep();
        return holdsCode();
    }

    CentreLineState lineState(int row) const {
        const documents::DocRow& line = editor_->lines()[std::size_t(row)];
        return {line.num("GENELGIDERKODU") != 0, !line.isEmpty("GENELGIDERADI"), line.num("TUTAR") != 0};
    }

    bool moveInLines(CentreKey key, int row, int column) {
        if (row < 0 || row >= linesModel()->rowCount())
            return true;
        const CentreMove move = centreLinesMove(key, row, column, linesModel()->rowCount(),
                                                linesModel()->columnCount(), lineState(row));
        switch (move.kind) {
            case CentreMove::Default:
                return false;
            case CentreMove::Stay:
                break;
            case CentreMove::To:
                grid()->setCurrentIndex(linesModel()->index(move.row, move.column));
                break;
            case CentreMove::Append:
                appendAndGo();
                break;
            case CentreMove::Remove:
                centre().takeAwayLine(row);
                linesModel()->reload();
                if (linesModel()->rowCount() > 0)
                    grid()->setCurrentIndex(linesModel()->index(std::max(row - 1, 0), column));
                break;
        }
        return true;
    }

    void appendAndGo() {
        const int row = editor_->appendLine();
        linesModel()->reload();
        grid()->setCurrentIndex(linesModel()->index(row, 0));
    }

    // Insert: a new line after the last, or the blank last line the grid already offers.
    void insertLine() {
        const auto& lines = editor_->lines();
        const bool blankLast = !lines.empty() && lines.back().num("GENELGIDERKODU") == 0 &&
                               lines.back().isEmpty("GENELGIDERADI") && !lines.back().num("ISARET");
        if (blankLast)
            grid()->setCurrentIndex(linesModel()->index(int(lines.size()) - 1, 0));
        else
            appendAndGo();
        grid()->setFocus();
    }

    void pickCard(int row) {
        const auto picked = ctx_.pickers().pick(s("Tgenelgiderlistesi"), {});
        if (!picked)
            return;
        linesModel()->setData(linesModel()->index(row, 0),
                              format::formatGeneral(picked->value("KODU").toDouble()), Qt::EditRole);
    }

    void pickCalendar() {
        if (const auto picked = ctx_.pickers().pick(s("Tmaliyettakvimilistesi"), {})) {
            field(kCalendarCode)->setText(format::formatGeneral(picked->value(s("KODU")).toDouble()));
            takeCalendar(false);
        }
        focusHeader(s(kCalendarCode));
    }

    // The calendar under the typed code becomes the header's, its range the production rows'; an unknown
    // code leaves the header without a calendar name or range, and Enter on it asks to add the calendar.
    void takeCalendar(bool entered) {
        const QString typed = field(kCalendarCode)->text().trimmed();
        if (typed.isEmpty()) {
            if (entered)
                moveFocusTo(s(documents::kToGrid));
            return;
        }
        const std::optional<double> code = format::parseNumber(typed);
        std::optional<CostCalendar> calendar;
        try {
            if (code)
                calendar = findCostCalendar(editor_->database(), centre().scope(), *code);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        documents::DocRow& header = editor_->header();
        const QVariantMap before = header.toMap();
        header.set(s(kCalendarCode), code ? QVariant(*code) : QVariant());
        header.set(s("MALIYETTAKVIMIADI"), calendar ? QVariant(calendar->name) : QVariant());
        header.set(s("BASLANGICTARIHI"), calendar ? QVariant(calendar->first) : QVariant());
        header.set(s("BITISTARIHI"), calendar ? QVariant(calendar->last) : QVariant());
        if (header.toMap() != before)
            editor_->markChanged();
        for (const char* column : {kCalendarCode, "MALIYETTAKVIMIADI", "BASLANGICTARIHI", "BITISTARIHI"})
            showHeaderField(s(column));
        showExtraLines();
        if (!entered)
            return;
        if (calendar) {
            moveFocusTo(s(documents::kToGrid));
            return;
        }
        if (code && ctx_.prompter().confirm(s("Maliyet Takvimi Kartı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                            s("Dikkat")))
            ctx_.forms().open(s("Tmaliyettakvimi"), QVariantMap{{s("KODU"), *code}});
        focusHeader(s(kCalendarCode));
    }

    double heldCode_ = 0;  // the code the window holds: the cost centre it opened or the code it reserved
    bool opened_ = false;  // the code's step opened a stored cost centre
};

}  // namespace

void registerCostCentreWindow(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(
        QString::fromLatin1(kCostCentreClass),
        [](session::FormContext& ctx, const QVariantMap* asked) -> QWidget* {
            double code = 0;
            if (asked)
                code = asked->value(s("KODU")).toDouble();
            return documents::openMemberWindow(
                ctx, nullptr, 0,
                [](db::Database& db,
                   documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
                    return std::make_unique<CostCentreEditor>(db, std::move(login));
                },
                [code](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& open) -> QWidget* {
                    return new CostCentreForm(c, std::move(editor), open, code);
                });
        });
}

}  // namespace zitra::planning
