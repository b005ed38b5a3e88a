#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "session/form_context.h"
#include "session/picker_records.h"

class QTableWidget;

namespace zitra::stock {

inline constexpr const char* kUnitPickerClass = "Tbirimlistesi";

// "Birimler": the units of the requested item. Enter (on release) or a double-click chooses the current row;
// Esc leaves with nothing. The session's UnitPicked tells which happened.
class UnitPickerDialog : public QDialog {
  public:
    UnitPickerDialog(session::FormContext& ctx, const session::UGStokBirim_& request,
                     QWidget* parent = nullptr);
    std::optional<session::UGStokBirim_> chosen() const { return chosen_; }

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void choose();

    session::FormContext& ctx_;
    std::vector<session::UGStokBirim_> units_;
    QTableWidget* grid_ = nullptr;
    std::optional<session::UGStokBirim_> chosen_;
};

inline constexpr const char* kPricePickerClass = "TFiyatListesi";

// "Fiyat Listesi": the item's stored prices for the line's currency.
class PricePickerDialog : public QDialog {
  public:
    PricePickerDialog(session::FormContext& ctx, const session::UGStokFiyat_& request,
                      QWidget* parent = nullptr);
    // False when the company has no card of the code (the user has been told).
    bool hasPrices() const { return hasPrices_; }
    std::optional<double> chosen() const { return chosen_; }

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void choose();

    QTableWidget* grid_ = nullptr;
    std::vector<double> prices_;
    bool hasPrices_ = false;
    std::optional<double> chosen_;
};

void registerUnitAndPricePickers(session::FormRegistry& registry);

}  // namespace zitra::stock
