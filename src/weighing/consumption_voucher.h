#pragma once

#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

inline constexpr int kConsumptionVoucher = 226;

// Who books the voucher: the header carries the user's name, the lines the user's code.
struct VoucherUser {
    QString code;
    QString name;
};

// The inputs of one recipe of a pallet kind: the rows of `uretimrecetesi_girdi_detay` of the company whose
// MALKODU is the kind and whose RECETE_KODU reads as the number `recipe`.
std::vector<QVariantMap> recipeInputs(db::Database& db, const QString& company, const QString& palletKind,
                                      double recipe);
// The recipe a new pallet of the kind takes: the first recipe's code as a number, 0 when it has none or
// its code is not a number.
double firstRecipeOf(db::Database& db, const QString& company, const QString& palletKind);

// The description that ties a voucher to its pallet: "T.Kodu:" + number + "/Barkod:" + barcode.
QString voucherDescription(double entryCode, const QString& barcode);

// Writes the pallet's consumption voucher (type 226, FATNO the pallet number): one header and a line per
// recipe input. A voucher the pallet already has is replaced under its own FISNO; a new one is numbered
// after every consumption voucher of the company. Runs inside the caller's transaction. Moves no stock total.
double writeConsumptionVoucher(db::Database& db, const PalletRecord& pallet, const VoucherUser& user,
                               const std::vector<QVariantMap>& inputs);

// Removes the pallet's own voucher (header and lines); other type-226 documents with the same FATNO stay.
void deleteConsumptionVoucher(db::Database& db, const QString& company, double entryCode);

}  // namespace zitra::weighing
