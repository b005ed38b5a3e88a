#pragma once

#include <QWidget>
#include <vector>

#include "browse/browse_declaration.h"
#include "report/handed_templates.h"
#include "session/form_context.h"

class QTableView;

namespace zitra::browse {
class BrowserWidget;
class RowsModel;
}  // namespace zitra::browse

namespace zitra::vehicle_service {

// "ARAÇ SERVİS KART BİLGİLERİ": the company's service customers, found by name, plate, engine or chassis
// number, beside the service cards of the current customer; opens both cards and prints the desk's three
// forms. It only reads: every change goes through the cards.
class ServiceBrowser : public QWidget, public report::HandsTemplates {
  public:
    explicit ServiceBrowser(session::FormContext& ctx);
    ~ServiceBrowser() override;

    browse::BrowserWidget* customers() const { return customers_; }
    QTableView* serviceGrid() const { return serviceGrid_; }
    // The three forms, each over the customer and service card datasets its print hands.
    std::vector<report::TemplateHanding> handedTemplates() const override;

  private:
    void readServiceCards();
    void rereadCustomers();
    void addCustomer();
    void editCustomer();
    void addServiceCard();
    void editServiceCard();
    void print(const QString& file);
    void design(const QString& file);

    session::FormContext& ctx_;
    // The service grid's columns; its model reads them for as long as it lives.
    browse::BrowseDeclaration serviceColumns_;
    browse::BrowserWidget* customers_ = nullptr;
    QTableView* serviceGrid_ = nullptr;
    browse::RowsModel* serviceModel_ = nullptr;
};

}  // namespace zitra::vehicle_service
