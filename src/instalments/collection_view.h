#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

#include "instalments/instalment_collection.h"
#include "ui/date_box.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::instalments {

// How the two windows that host the collection view differ.
struct CollectionViewKind {
    bool monthsOfEveryBank = false;  // the sale window's month list also sums instalments a bank holds
    QString lateChargeOff;
    QString lateChargeOn;
    bool deleteButtons = false;  // the sale window has buttons beside the instalment grid
};

// The instalments of one customer by month, the month's instalments, every instalment, the collection lines
// of the current instalment, and the entry of a collection. The host sets the customer; every change goes
// through the collection service.
class CollectionView : public QWidget {
  public:
    CollectionView(session::FormContext& ctx, CollectionViewKind kind, QWidget* parent = nullptr);

    // Loads the customer (after the late-charge refresh), or empties every list for nothing.
    void setCustomer(const std::optional<QVariantMap>& account);
    std::optional<double> customer() const { return account_; }
    // What collections store in TAHSILTARIHI; the collection window keeps a date of its own.
    void setCollectedDate(std::function<QDate()> date) { collectedDate_ = std::move(date); }
    void clearEntry(bool dateToday);
    void closeLists();
    // The sum of KALAN over the detail list, as the remaining-balance box shows it.
    double remaining() const { return remaining_; }
    std::function<void()> changed;  // after a load, a collection or a delete
    // The chosen month's instalments and the current instalment's collection lines, as the grids show them.
    const std::vector<QVariantMap>& monthInstalmentRows() const { return instalments_; }
    const std::vector<QVariantMap>& collectionLineRows() const { return lines_; }

    void collect();
    void deleteSelected();
    void deleteAll();

  private:
    session::FormContext& ctx_;
    CollectionViewKind kind_;
    std::optional<double> account_;
    double rate_ = 0;
    double remaining_ = 0;
    std::function<QDate()> collectedDate_;
    std::vector<QVariantMap> months_;
    std::vector<QVariantMap> instalments_;
    std::vector<QVariantMap> detail_;
    std::vector<QVariantMap> lines_;
    QTabWidget* pages_ = nullptr;
    QTableWidget* monthGrid_ = nullptr;
    QTableWidget* instalmentGrid_ = nullptr;
    QTableWidget* detailGrid_ = nullptr;
    QTableWidget* lineGrid_ = nullptr;
    QButtonGroup* which_ = nullptr;
    QButtonGroup* late_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* note_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* confirm_ = nullptr;

    void build();
    LateCharge lateCharge() const;
    void reloadMonths(int keepMonth = -1);
    void selectMonth(int row);
    void selectInstalment(int row);
    void reloadDetail();
    void refresh(const std::optional<InstalmentKey>& keep);
    std::optional<InstalmentKey> currentInstalment() const;
};

}  // namespace zitra::instalments
