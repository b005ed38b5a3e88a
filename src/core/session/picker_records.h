#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace zitra::session {

// In/out blocks of the pickers and small dialogs. Like the open requests, each is built fresh by the caller
// for one opening (every field at its default) and comes back filled; none is kept between openings.

// Price picker: in the stock code and the line's currency, out the chosen price.
struct UGStokFiyat_ {
    double FISTUR = 0;  // the caller's document type; the picker does not read it
    QString MALKODU;
    double FIYAT = 0;
    QString DOVIZTURU;  // at most 10 characters; "YTL" selects the local-currency prices
};

// Unit picker: in the stock code, out the chosen unit with its prices and multiplier.
struct UGStokBirim_ {
    QString MALKODU;
    double SFIYAT1 = 0;
    double SFIYAT2 = 0;
    double SFIYAT3 = 0;
    double USDSATIS1 = 0;
    double USDSATIS2 = 0;
    double USDSATIS3 = 0;
    QString BIRIMI;
    double BIRIMMIKTAR = 0;
};

// Serial-number entry for one document line, named after the columns of `serinotakip`.
struct UGFaturaSeriNo_ {
    double FISTUR = 0;  // 10 purchase side, 20 sale side
    QDate ALISFISTAR;
    double ALISFIRKOD = 0;
    QString ALISFIRMAADI;
    QDate SATISFISTAR;
    double SATISFIRKOD = 0;
    QString SATISFIRMAADI;
    QString MALKODU;
    QString MALADI;
    double MIKTAR = 0;
    double ALISFATNO = 0;
    double SATFATNO = 0;
    double ALISSIRA = 0;
    double SATISSIRA = 0;
};

// One source line brought into an invoice by the order, offer and dispatch-note pickers.
struct UGFaturaKirilim_ {
    double FISNO = 0;
    double FISTUR = 0;
    double IRSNO = 0;
    // The record carries FISTUR a second time at this place (after the dispatch-note number); a C++ struct
    // cannot repeat a name, so the second copy is FISTUR2.
    double FISTUR2 = 0;
    QDate IRSTAR;
    double FATNO = 0;
    QString MALKODU;
    double SIRA = 0;       // line of the source document
    double HEDEFSIRA = 0;  // line number given in the receiving invoice
    QDate FISTAR;
    QString ACIKLAMA;
    int SpareNumber = 0;  // written 0 by the pickers, read by nobody
    double FIRKOD = 0;
    QString SpareText;  // written empty by the pickers, read by nobody
};

// The source lines the pickers hand the invoice; its size is the element count.
using UGFaturaKirilimList = QList<UGFaturaKirilim_>;

// Document numbers ticked in the order, offer and dispatch-note pickers; empty when none was ticked.
using SelectedSourceDocNos = QStringList;

// Cost-item picker of the recipe form.
struct UGMasrafEkleme_ {
    double MASRAF_KODU = 0;
    QString MASRAF_ADI;
    double FIYAT = 0;
    double SpareNumber = 0;  // written 0, read by nobody
    double SABIT_DEGER = 0;
    QString BIRIM;
    QString HesapTipi;  // "Sabit" or "Fiyat"
};

// The chart-of-accounts pick list writes the chosen account into all three pairs; the account card reads the
// pair of the field that opened the list.
struct AccountPick {
    QString CreditCode;
    QString CreditName;
    QString DebitCode;
    QString DebitName;
    QString InflationCode;
    QString InflationName;
};

// Variant quantities of the variant split dialog: rows are colours, columns sizes, both numbered from 1
// (row and column 0 stay unused, as the callers count from 1).
struct VariantTriple {
    QString Name;  // at most 20 characters
    QString Code;  // at most 26 characters
    double Quantity = 0;
};

struct VariantCell {
    VariantTriple Size;    // the size of the cell's column
    VariantTriple Colour;  // the colour of the cell's row
};

struct VariantMatrix {
    static constexpr int kDimension = 41;

    // Throws std::out_of_range outside 0..40, so a wrong row never lands silently in another row's cell.
    VariantCell& at(int row, int column) { return cells[index(row, column)]; }
    const VariantCell& at(int row, int column) const { return cells[index(row, column)]; }

    std::vector<VariantCell> cells = std::vector<VariantCell>(kDimension * kDimension);

  private:
    static std::size_t index(int row, int column) {
        if (row < 0 || row >= kDimension || column < 0 || column >= kDimension)
            throw std::out_of_range("variant matrix cell out of range");
        return static_cast<std::size_t>(row * kDimension + column);
    }
};

}  // namespace zitra::session
