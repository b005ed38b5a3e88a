#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "db/database.h"

class QTableView;

namespace zitra::session {
class Prompter;
}

namespace zitra::browse {
class GridSummary;
class RowsModel;
struct BrowseDeclaration;
}  // namespace zitra::browse

namespace zitra::documents {

// The document lines that name a service: those of the service invoices (110, 120, 125) and the service lines
// of the purchase and sales invoices (10, 20). The card refuses its delete while any stands.
inline constexpr const char* kServiceLinesCondition =
    "(FISTUR IN (110, 120, 125) OR (TIP = 'Hizmet' AND FISTUR IN (10, 20)))";

// One line of the card's movement list: its document number, date, operation and line total on the side the
// document moves the service.
struct ServiceMovement {
    double documentNumber = 0;
    QDate date;
    QString operation;
    double entry = 0;
    double exit = 0;
    QString account;
    QString description;
};

// The service's lines, oldest first.
std::vector<ServiceMovement> serviceMovements(db::Database& db, const QString& company, const QString& code);

// The card's page "Hizmet Ekstresi": "Hareketleri Listele" lists the service's lines with the sums of both
// sides below. Object names: "listMovements", "movementGrid".
class ServiceMovementsPage : public QWidget {
  public:
    ServiceMovementsPage(db::Database& db, session::Prompter& prompter, QString company,
                         std::function<QString()> code, QWidget* parent = nullptr);
    ~ServiceMovementsPage() override;

    void list();
    QTableView* grid() const { return grid_; }

  private:
    db::Database& db_;
    session::Prompter& prompter_;
    QString company_;
    std::function<QString()> code_;
    std::unique_ptr<browse::BrowseDeclaration> columns_;
    QTableView* grid_ = nullptr;
    browse::RowsModel* model_ = nullptr;
    browse::GridSummary* sums_ = nullptr;
};

}  // namespace zitra::documents
