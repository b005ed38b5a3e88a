#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTableView>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "db/database.h"
#include "db/db_error.h"
#include "report/handed_templates.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "ui/date_box.h"

namespace zitra::orchard {

// The receipt windows over weighbridge slips (the producer's receipt, the transport receipt) on the card
// frame. Their fields are made alike: bound to the column, a date in a date box, every other field
// reading its keys as the number fields do and shown through its display mask. Their print hands the shown
// receipt to its template under one name with the fields it declares, and the window says so.
class ReceiptCardForm : public card_form::CardEditorForm, public report::HandsTemplates {
  public:
    using CardEditorForm::CardEditorForm;

    std::vector<report::TemplateHanding> handedTemplates() const override {
        std::vector<report::TemplateHanding> handed;
        for (const ReceiptPrint& print : prints_)
            handed.push_back({print.templateFile, {{print.dataset, print.fields}}});
        return handed;
    }

  protected:
    // The receipt's row: `table`, numbered per company by `numberColumn`. A save whose commit went unanswered
    // is read back by the frame before the next save, delete or close; found, the window stands for the
    // stored receipt (storedAs) and writes what it holds over it, instead of storing it a second time.
    void receiptStoredIn(const QString& table, const QString& numberColumn) {
        numberColumn_ = numberColumn;
        setSavedRow({table, QStringLiteral("SIRKOD"), {numberColumn}});
    }
    // The receipt found stored under `number` by a save whose answer was lost: the window now holds it as
    // loaded (its change counter is that save's mark).
    virtual void storedAs(double number) = 0;
    void takeStoredRow(const QVariantMap& key) override {
        CardEditorForm::takeStoredRow(key);
        storedAs(key.value(numberColumn_).toDouble());
    }
    // Runs the receipt's store; a failure is told the user, and one whose commit went unanswered is
    // remembered for the next save. False when it failed.
    template <typename Store>
    bool storeReceipt(Store store) {
        try {
            store();
            return true;
        } catch (const db::DbError& error) {
            tellSaveFailure(error);
            return false;
        }
    }

    // The receipt's print: the shown record as one row of `fields` under `dataset`.
    struct ReceiptPrint {
        QString templateFile;
        QString dataset;
        QStringList fields;
    };
    // The print command and its "Form Dizayn" on the template (addPrintCommands); `beforePrint` completes the
    // record first, or refuses the print.
    void addReceiptPrint(const QString& caption, const ReceiptPrint& print,
                         std::function<bool()> beforePrint = {}) {
        prints_.push_back(print);
        addPrintCommands(caption, {print.templateFile, print.dataset,
                                   [this, fields = print.fields] {
                                       return std::make_shared<report_form::RowsDataset>(
                                           fields, std::vector<QVariantMap>{record()});
                                   },
                                   std::move(beforePrint)});
    }

    QLineEdit* makeField(const char* column, card_form::FieldKind kind, const QString& mask = {}) {
        const QString name = QString::fromLatin1(column);
        QLineEdit* edit = nullptr;
        if (kind == card_form::FieldKind::Date) {
            edit = dateField(name);
        } else {
            edit = new QLineEdit(this);
            bind(name, edit, kind);
            card_form::installNumberKeys(edit, ctx().prompter());
            if (!mask.isEmpty())
                setDisplayMask(name, mask);
        }
        made_.append(edit);
        return edit;
    }
    // The fields makeField made, in the order it made them.
    const QList<QLineEdit*>& madeFields() const { return made_; }
    // The listed row the grid's current cell is on; none while no row is current.
    static std::optional<QVariantMap> currentRow(const QTableView& grid, const browse::RowsModel& model) {
        const int row = grid.currentIndex().row();
        if (row < 0 || row >= static_cast<int>(model.rows().size()))
            return std::nullopt;
        return model.rows().at(static_cast<std::size_t>(row));
    }

    db::Database& db() const { return *ctx().database(); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    QString userName() const { return ctx().sirketBilgileri().UserName; }

  private:
    QString numberColumn_;
    QList<QLineEdit*> made_;
    std::vector<ReceiptPrint> prints_;
};

}  // namespace zitra::orchard
