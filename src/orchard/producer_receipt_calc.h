#pragma once

#include <QString>

namespace zitra::orchard {

// The figures of a producer receipt. Every amount is rounded to 2 decimals (a tie away from zero), so the
// receipt stores what it prints and the paid amount is the difference of the rounded figures.
struct ProducerReceiptFigures {
    double TUTARI = 0;        // quantity x price
    double STOPAJTUTARI = 0;  // income-tax withholding
    double BAGKURTUTARI = 0;  // social-insurance premium
    double TICBORTUTARI = 0;  // exchange levy: counted in the total deduction, not taken from the payment
    double ODENEN = 0;        // gross less withholding and premium
    double NETKESINTI = 0;    // the three deductions together
};

struct ProducerReceiptInput {
    double MIKTAR = 0;
    double FIYATI = 0;
    double STOPAJORANI = 0;  // percent; an empty rate is 0
    double BAGKURORANI = 0;
    double TICBORORANI = 0;
};

ProducerReceiptFigures ProducerReceiptCalc(const ProducerReceiptInput& input);

// The paid amount in words as the receipt prints it: "<lira> TL  <kuruş> KR" ("BİNİKİYÜZ TL   KR" for 1200).
// Throws std::invalid_argument for a negative amount or one of 10^15 and more.
QString ReceiptAmountInWords(double amount);

}  // namespace zitra::orchard
