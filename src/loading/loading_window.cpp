/*
 * Gives loading windows their common boxes, dates, commands and account entry. addBox files each
 * line edit in boxes_ under its column name, and enterAccount and readBoxes work from those boxes.
 * The column name is therefore box name and header key at once.
 */
#include "loading/loading_window.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "loading/slip_form_parts.h"
#include "loading/slip_store.h"
#include "session/prompter.h"
#include "ui/field_keys.h"
#include "ui/typed_capitals.h"

namespace zitra::loading {

SlipUser LoadingWindow::user() const {
    const auto& login = ctx_.sirketBilgileri();
    return {login.SIRKOD, login.UserCode, login.UserName};
}

session::Prompter& LoadingWindow::prompter() const {
    return ctx_.prompter();
}

QLineEdit* LoadingWindow::addBox(const char* column, int width, bool upper) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(column));
    edit->setMaxLength(width);
    if (upper)
        ui::typeInCapitals(edit);
    ui::showFocusInNavy(edit);
    // A second box with the same column name would take the first one's place here, and readBoxes
    // would no longer read the first.
    boxes_.insert(edit->objectName(), edit);
    return edit;
}

// An empty box returns the entry as constructed, without a message. Text that is not a number
// stays in place for correction. For an unknown account, yes keeps the code and opens the account
// window, while no clears code and name; the returned entry still carries the code that was typed.
LoadingWindow::AccountEntry LoadingWindow::enterAccount(const char* codeColumn, const char* nameColumn) {
    AccountEntry entry;
    QLineEdit* code = box(codeColumn);
    if (code->text().trimmed().isEmpty())
        return entry;
    if (!slip_form::codeIsNumber(code->text())) {
        prompter().error(QStringLiteral("Cari Kodu Sayısal Olmalıdır"));
        code->setFocus();
        entry.state = AccountEntry::State::NotNumber;
        return entry;
    }
    entry.code = code->text().toDouble();
    if (const auto account = activeAccount(db(), user().company, entry.code)) {
        entry.state = AccountEntry::State::Found;
        entry.account = *account;
        return entry;
    }
    entry.state = AccountEntry::State::NotFound;
    if (prompter().confirm(QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                           QStringLiteral("Dikkat"))) {
        code->setFocus();
        ctx_.forms().open(QStringLiteral("Tfirmaf"));
    } else {
        code->clear();
        box(nameColumn)->clear();
        code->setFocus();
    }
    return entry;
}

void LoadingWindow::readBoxes(QVariantMap& header, const QStringList& numbers) const {
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const QString text = it.value()->text();
        // An empty box leaves a null or absent header value as it is. If the header already held a
        // value, the emptied box is written: as 0 for a column in numbers, otherwise as empty
        // text.
        if (text.isEmpty() && header.value(it.key()).isNull())
            continue;
        header.insert(it.key(), numbers.contains(it.key()) ? QVariant(text.toDouble()) : QVariant(text));
    }
}

// Date edits are not put in boxes_, so readBoxes does not gather them; the window using one must
// read it itself.
QDateEdit* LoadingWindow::addDate(const char* name) {
    auto* date = new QDateEdit(this);
    date->setObjectName(QString::fromLatin1(name));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

QPushButton* LoadingWindow::addCommand(const char* name, const char* caption, const char* menu,
                                       const char* menuName, const QKeySequence& key,
                                       std::function<void()> run) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    // The button takes a copy of run before the next line moves it into the keyed action. In the
    // opposite order the button would be connected to an emptied function.
    connect(button, &QPushButton::clicked, this, run);
    browse::addKeyedAction(this, QString::fromUtf8(menu), QString::fromLatin1(menuName), key, std::move(run));
    return button;
}

}  // namespace zitra::loading
