#pragma once

#include <QHash>
#include <QKeySequence>
#include <QVariantMap>
#include <functional>

#include "browse/keyed_actions.h"
#include "db/database.h"
#include "loading/slip_document.h"
#include "session/form_context.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zitra::session {
class Prompter;
}

// What the editor windows of vehicle loading share: the run's context, the login as their writes take it,
// their header boxes by column and their commands.
namespace zitra::loading {

class LoadingWindow : public browse::KeyedWindow {
  public:
    explicit LoadingWindow(session::FormContext& ctx) : ctx_(ctx) {}

  protected:
    db::Database& db() const { return *ctx_.database(); }
    SlipUser user() const;
    session::Prompter& prompter() const;

    // A header box of the column, `width` characters at most, kept in upper case when `upper`, navy while it
    // has the focus.
    QLineEdit* addBox(const char* column, int width, bool upper);
    QLineEdit* box(const char* column) const { return boxes_.value(QString::fromLatin1(column)); }
    QDateEdit* addDate(const char* name);
    // The boxes' texts into the header, the `numbers` as numbers; an empty box leaves a column that held
    // nothing as it was, so a save of what was loaded changes no column.
    void readBoxes(QVariantMap& header, const QStringList& numbers) const;
    // What leaving an account code box found: nothing typed, a text that is no number (refused), a code of
    // no active account (the user was asked to add it; No cleared the code and the name), or the account.
    struct AccountEntry {
        enum class State { Empty, NotNumber, NotFound, Found } state = State::Empty;
        double code = 0;
        QVariantMap account;
    };
    AccountEntry enterAccount(const char* codeColumn, const char* nameColumn);
    // A button and the popup entry of the same command, with its key.
    QPushButton* addCommand(const char* name, const char* caption, const char* menu, const char* menuName,
                            const QKeySequence& key, std::function<void()> run);

    session::FormContext& ctx_;
    QHash<QString, QLineEdit*> boxes_;
};

}  // namespace zitra::loading
