/*
 * Registers the serial windows by class name and sets up the grid they share. The purchase and
 * sale windows are registered with a request type and get the line they work on; the others are
 * built from the context alone.
 */
#include "stock/serial_windows.h"

#include <QTableView>

#include "stock/serial_windows_parts.h"
#include "ui/grid_setup.h"

namespace zitra::stock {

QTableView* serialGrid(QWidget* owner, const QString& name, QAbstractItemModel* model) {
    auto* grid = new QTableView(owner);
    grid->setObjectName(name);
    // The view does not take ownership of the model, so the caller has to keep it alive.
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

void registerSerialForms(session::FormRegistry& registry) {
    // The request is copied into the window, so a second request filled meanwhile leaves it alone.
    registry.registerForm<session::UGFaturaSeriNo_>(
        QString::fromLatin1(kSerialPurchaseClass),
        [](session::FormContext& ctx, const session::UGFaturaSeriNo_* line) {
            // The request comes as a pointer and the factory wants a reference, so orEmpty stands
            // between the two.
            return makeSerialPurchaseWindow(ctx, session::orEmpty(line));
        });
    registry.registerForm<session::UGFaturaSeriNo_>(
        QString::fromLatin1(kSerialSaleClass),
        [](session::FormContext& ctx, const session::UGFaturaSeriNo_* line) {
            return makeSerialSaleWindow(ctx, session::orEmpty(line));
        });
    registry.registerForm(QString::fromLatin1(kSerialTrackingClass),
                          [](session::FormContext& ctx) { return makeSerialTrackingWindow(ctx); });
    registry.registerForm(
        QString::fromLatin1(kMaterialSerialClass),
        [](session::FormContext& ctx) { return makeMaterialSerialWindow(ctx); }, session::Opening::Maximised);
    registry.registerForm(QString::fromLatin1(kAssemblyListClass),
                          [](session::FormContext& ctx) { return makeAssemblyList(ctx); });
}

}  // namespace zitra::stock
