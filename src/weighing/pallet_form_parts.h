#pragma once

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "db/database.h"
#include "session/prompter.h"
#include "ui/layout_builder.h"
#include "weighing/pallet_record.h"

class QLabel;

namespace zitra::weighing {

inline const QString kPickHint = QStringLiteral("Kayıt Seçmek İçin F11 Tuşuna Basınız ");

// A field that takes the digits 0 to 9 only; any other typed character is refused with a message, and a paste
// (Ctrl+V, Shift+Insert or the field's menu) takes the clipboard's digits alone.
void digitsOnly(QLineEdit* field, session::Prompter& prompter);

// Enter and the down arrow move to the next field, the up arrow to the previous one; in choice lists the
// right and left arrows do.
void navigateWithKeys(QWidget* field);

// Opens a pick list from the field: F11 (on key-up), a double-click, and the "....." button when given.
void attachPicker(QLineEdit* field, QPushButton* button, std::function<void()> pick);

// The "....." button beside a field that opens the field's pick list; it takes no focus of its own.
QPushButton* pickButton(const QString& objectName);

// The window's title over its fields, in large bold type.
QLabel* windowHeading(const QString& text);

// A command button of a pallet window: no focus of its own, run by a click and by its key anywhere in the
// window (no key: the click alone).
QPushButton* commandButton(QWidget* owner, const QString& caption, const QString& objectName,
                           const QKeySequence& key, std::function<void()> run);

// Number text of the pallet fields: plain decimals with the decimal comma, empty for an empty value.
QString fieldNumber(const QVariant& value);
// A typed or shown number; nothing for an empty field, the text for one that is not a number.
QVariant fieldValue(const QString& text);

// The line edits of a pallet window by column name, and the copies between them and the window's record:
// dates and times in the Turkish form, numbers with the decimal comma, the rest as text. A text field takes
// no more than its column of the pallet table holds, so what it shows is what is stored.
class PalletFields {
  public:
    // `prompter` tells a date typed that does not exist (none: a window without one).
    PalletFields(QStringList numberColumns, db::Database* db, session::Prompter* prompter = nullptr)
        : numbers_(std::move(numberColumns)), db_(db), prompter_(prompter) {}

    // A new field of the column, a date box for a date column; `filter` sees its events (key moves are
    // installed here).
    QLineEdit* add(const QString& column, QObject* filter, bool readOnly = false);
    QLineEdit* operator[](const QString& column) const { return fields_.value(column); }
    // A text field of the window's own (a remark box) limited to its column as the fields are.
    void limitText(QWidget* field, const QString& column) const;
    QStringList columns() const { return fields_.keys(); }

    void show(const PalletRecord& record) const;
    void collect(PalletRecord& record) const;

  private:
    QStringList numbers_;
    db::Database* db_;  // none: the texts are not limited (a window without a connection)
    session::Prompter* prompter_;
    QHash<QString, QLineEdit*> fields_;
};

// The pick buttons the packed pallet's weighing half shows beside their fields.
struct PackedWeighingButtons {
    QPushButton* customer;
    QPushButton* product;
    QPushButton* brand;
};

// The packed pallet's weighing half, as both packed pallet windows show it: entry code, date and time,
// pallet, batch, size and piece count, customer, stock and brand, gross, tare and net.
ui::Form packedWeighingForm(const PalletFields& fields, const PackedWeighingButtons& buttons);

}  // namespace zitra::weighing
