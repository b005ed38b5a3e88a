#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "session/form_context.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zitra::card_form {

// How a field shows its record column.
enum class FieldKind {
    Text,    // QLineEdit, QComboBox (its text) or QTextEdit (the plain text typed)
    Number,  // QLineEdit with Turkish number text; empty reads as an empty value
    Date,    // QLineEdit showing dd.MM.yyyy (read-only stamps)
};

// The frame of the master-data cards (stock, account, service item...): a code field with the proposal of
// the next code, load on Enter, a one-row record shown over the member's pages through column bindings,
// the commands "Kaydet" (F2), "Sil" (F3), "Vazgeç" and "Çıkış" (Esc), and the "Vazgeç" question when the
// record differs from what was loaded or started. A member declares its fields, pages and commands and
// implements the steps: proposal, load, save, delete.
class CardEditorForm : public QWidget {
    Q_OBJECT
  public:
    CardEditorForm(session::FormContext& ctx, const QString& caption, QWidget* parent = nullptr);

    // The record as the fields hold it now (unbound columns as loaded).
    QVariantMap record() const;
    // Shows a record and takes it as the one "Vazgeç" compares with.
    void showRecord(const QVariantMap& record);
    // Takes a value into one field (and the record).
    void setValue(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;

    QLineEdit* codeField() const { return codeField_; }
    QLabel* proposalLabel() const { return proposalLabel_; }
    // Makes the window view-only: field pages and the writing commands disabled.
    void setViewOnly(const QList<QWidget*>& areas);

  signals:
    void closedWithResult(bool ok);

  protected:
    session::FormContext& ctx() const { return ctx_; }
    QWidget* fieldOf(const QString& column) const;
    void bind(const QString& column, QWidget* field, FieldKind kind = FieldKind::Text);
    // A bound number field shown through a display mask ("###,##0.##0"); while it has the focus it shows the
    // plain number to edit, and an untouched field reads back the exact value it was given.
    void setDisplayMask(const QString& column, const QString& mask);
    // A command with a button and/or a context-menu entry and its key; the entry is disabled when `available`
    // is false (a window that is not built yet).
    QAction* addCommand(const QString& caption, const QString& objectName, const QKeySequence& key,
                        std::function<void()> run, bool withButton, bool available = true);
    QList<QPushButton*> buttons() const { return buttons_; }
    // The member's buttons row is placed by its layout; these are the frame's standard commands.
    void addStandardCommands();
    void focusColumn(const QString& column);

    // Steps of the member.
    virtual QString proposedCode() = 0;
    virtual void loadCode(const QString& code) = 0;
    virtual void saveCard() = 0;
    virtual void deleteCard() = 0;
    virtual void startEmpty() = 0;

    // Back to an empty card: fresh record, enabled and editable code field, proposal filled anew.
    void resetCard(const QVariantMap& fresh);
    void refreshProposal();
    void cancel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Binding {
        QString column;
        QWidget* field;
        FieldKind kind;
        QString mask{};
        QString shownText{};  // what a masked field was given to show, and the value behind it
        double shownValue = 0;
    };
    QVariant read(const Binding& binding) const;
    void write(Binding& binding, const QVariant& value);
    void maskFocusChanged(Binding& binding, bool focused);
    void loadOnLeave();

    session::FormContext& ctx_;
    QLineEdit* codeField_ = nullptr;
    QLabel* proposalLabel_ = nullptr;
    QList<Binding> bindings_;
    QVariantMap record_;
    QVariantMap baseline_;
    QString loadedCode_;
    QList<QPushButton*> buttons_;
    QList<QAction*> writingCommands_;
};

// Whether two record values say the same (an empty value and 0 or "" alike).
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace zitra::card_form
