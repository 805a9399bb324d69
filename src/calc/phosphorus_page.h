#pragma once
// The page "Usuwanie fosforu": the dose of the coagulant PIX, the daily amount with its summary
// row, and the closing message of the design.

#include "calc/step.h"
#include "core/projekt.h"
#include "selection/catalogue.h"

namespace tv {

enum PhosphorusPanel { kDosePanel = 1, kAmountPanel = 2 };

// What the page changes elsewhere; the root model provides it.
class PhosphorusLinks {
public:
    virtual ~PhosphorusLinks() = default;
    // "<  Wstecz" of the dose: the last step of the sludge page.
    virtual void backToSludge() = 0;
    // "Dalej >" of the closing message: the documents page.
    virtual void openDocuments() = 0;
    virtual void scrollToTop() = 0;
};

class PhosphorusPage {
public:
    PhosphorusPage(TProjekt& projekt, const Catalogue& catalogue, PhosphorusLinks& links);

    StepList sideList;
    StepSwitch steps{{kDosePanel, kAmountPanel}};

    CalcStep dose; // DPIX
    StepInput& doseSps;
    StepInput& doseSpo;
    StepInput& doseKn;
    StepResult& doseDPIX;
    CalcStep amount;       // QPIX
    StepInput& amountDPIX; // a copy of the dose
    StepInput& amountQsrd;
    StepResult& amountQPIX;
    Label summaryHeader;
    Label summaryRow;
    Panel closingPanel{false};

    Field& coagulantQsrd() { return amountQsrd.field; }
    Field& Sps() { return doseSps.field; }
    Field& Spo() { return doseSpo.field; }

    void computeCoagulantDose();
    void computeCoagulantAmount();
    // A design that doses no PIX has no dose: DPIX and QPIX 0 in the record, the daily amount's
    // DPIX field empty, no result lines, no summary and no closing message.
    void clearDose();
    void leaveClosing();
    void backFromClosing();

private:
    TProjekt& projekt_;
    const Catalogue& catalogue_;
    PhosphorusLinks& links_;
};

inline const QString kSummaryHeader =
    QStringLiteral("Oczyszczalnia | Qśr.d  | DPIX  | QPIX  | nP1  | Nastawa | Czas zużycia");
inline const QString kClosingText = QStringLiteral(
    "Wszystkie obliczenia zostały zakończone. \nProszę przejść do generowania dokumentacji.");

} // namespace tv
