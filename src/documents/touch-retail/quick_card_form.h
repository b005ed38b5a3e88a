#pragma once

#include <QWidget>

#include "db/one_row_save.h"
#include "documents/touch-retail/quick_card.h"

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::documents {

inline constexpr const char* kQuickCardClass = "Thizlastokf";

// "HIZLI STOK KARTI TANIMI": one stock card at a time by code or barcode, with its name, prices, VAT rate and
// units. Object names: "Label55" (the proposed code), "Edit1", "DBEdit1", "DBEdit2", "DBEdit7", "DBEdit3",
// "BIRIM", "2BIRIM", "2BIRIMMIKTAR", "3BIRIM", "3BIRIMMIKTAR", "Kaydet", "Sil", "Cikis".
class QuickCardForm : public QWidget {
  public:
    explicit QuickCardForm(session::FormContext& ctx, QWidget* parent = nullptr);

    void lookUp();
    void save();
    void remove();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void propose();
    void showCard(const QuickCard& card);
    void startNext();
    void refuse(const QuickCardRefusal& refusal);
    QuickCard typedCard() const;
    QString company() const;
    // Reads back a save whose commit went unanswered: standing, the user is told and the card is the stored
    // one as that save left it. Nothing when it was not found, whether the card was changed since when it
    // was; false in `ok` when the read failed (told).
    std::optional<bool> settleUnansweredSave(bool& ok);

    session::FormContext& ctx_;
    QLabel* proposal_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* purchase_ = nullptr;
    QLineEdit* sale_ = nullptr;
    QLineEdit* vat_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* unit2_ = nullptr;
    QLineEdit* unit2Factor_ = nullptr;
    QComboBox* unit3_ = nullptr;
    QLineEdit* unit3Factor_ = nullptr;
    QuickCard loaded_;
    bool isNew_ = true;
    db::OneRowSave saves_;
};

void registerQuickCardForm(session::FormRegistry& registry);

}  // namespace zitra::documents
