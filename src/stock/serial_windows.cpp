#include "stock/serial_windows.h"

#include <QTableView>

#include "stock/serial_windows_parts.h"
#include "ui/grid_setup.h"

namespace zitra::stock {

QTableView* serialGrid(QWidget* owner, const QString& name, QAbstractItemModel* model) {
    auto* grid = new QTableView(owner);
    grid->setObjectName(name);
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

namespace {

// The request is copied into the window, so a second request filled meanwhile leaves it alone.
session::UGFaturaSeriNo_ lineOf(const std::any& request) {
    if (const auto* line = std::any_cast<session::UGFaturaSeriNo_>(&request))
        return *line;
    return {};
}

}  // namespace

void registerSerialForms(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kSerialPurchaseClass),
                          [](session::FormContext& ctx, const std::any& request) {
                              return makeSerialPurchaseWindow(ctx, lineOf(request));
                          });
    registry.registerForm(QString::fromLatin1(kSerialSaleClass),
                          [](session::FormContext& ctx, const std::any& request) {
                              return makeSerialSaleWindow(ctx, lineOf(request));
                          });
    registry.registerForm(
        QString::fromLatin1(kSerialTrackingClass),
        [](session::FormContext& ctx, const std::any&) { return makeSerialTrackingWindow(ctx); });
    registry.registerForm(
        QString::fromLatin1(kMaterialSerialClass),
        [](session::FormContext& ctx, const std::any&) { return makeMaterialSerialWindow(ctx); },
        session::Opening::Maximised);
    registry.registerForm(QString::fromLatin1(kAssemblyListClass),
                          [](session::FormContext& ctx, const std::any&) { return makeAssemblyList(ctx); });
}

}  // namespace zitra::stock
