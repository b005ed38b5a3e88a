#!/usr/bin/python3
"""The peer's figures: Tryton 6.0 on SQLite, through its server-side model layer.

Sets up (not timed) a company with a fiscal year, the minimal chart of accounts, an 18 % VAT, one customer
and 500 goods, and a second customer with 1,000 posted move lines. Then times, each in one transaction:
  - creating and posting one customer invoice of 10, 50 and 500 lines;
  - reading one party's 1,000 move lines.
Writes the figures as JSON shaped like the suite's benchmark output (name, label, median, p95 in seconds), so
the table sets them beside ours by work and size: an invoice created and posted stands on the row of our sales
invoice save of the same number of lines.
"""

import argparse
import json
import math
import re
import statistics
import sys
import time
from datetime import date
from decimal import Decimal

PEER = "Tryton 6.0 on SQLite (server-side model layer)"
INVOICE_WORK = "sales invoice save"  # our work of the same kind: the invoice stored and posted
LEDGER_WORK = "party ledger read"
INVOICE_SIZES = ((10, 10), (50, 5), (500, 3))  # lines, timed runs
LEDGER_LINES = 1000
LEDGER_RUNS = 10
GOODS = 500
FISCAL_YEAR = 2024


def percentile(samples, p):
    ordered = sorted(samples)
    rank = max(1, math.ceil(p * len(ordered)))
    return ordered[rank - 1]


def figure(name, label, samples):
    return {
        "name": name,
        "label": label,
        "iterations": len(samples),
        "median": statistics.median(samples),
        "p95": percentile(samples, 0.95),
    }


class Peer:
    def __init__(self, pool, transaction_class, database):
        self.pool = pool
        self.Transaction = transaction_class
        self.database = database
        self.ids = {}

    def transaction(self, readonly=False):
        context = {"company": self.ids.get("company")} if "company" in self.ids else {}
        return self.Transaction().start(self.database, 0, readonly=readonly, context=context)

    def get(self, name, kind="model"):
        return self.pool.get(name, type=kind)

    # Setup, not timed.

    def set_up(self):
        with self.transaction():
            self._company()
        with self.transaction():
            self._fiscal_year()
            self._chart()
        with self.transaction():
            self._tax_and_goods()
            self._customers()
        with self.transaction():
            self._ledger_lines()

    def _company(self):
        Currency = self.get("currency.currency")
        Party = self.get("party.party")
        Company = self.get("company.company")
        currency, = Currency.create([{
            "name": "Türk Lirası", "code": "TRY", "symbol": "TL", "rounding": Decimal("0.01"),
            "digits": 2}])
        party, = Party.create([{"name": "Bench Narenciye"}])
        company, = Company.create([{"party": party.id, "currency": currency.id}])
        self.ids.update(company=company.id, currency=currency.id)

    def _fiscal_year(self):
        ModelData = self.get("ir.model.data")
        Sequence = self.get("ir.sequence")
        SequenceStrict = self.get("ir.sequence.strict")
        FiscalYear = self.get("account.fiscalyear")
        company = self.ids["company"]
        move_sequence, = Sequence.create([{
            "name": str(FISCAL_YEAR), "company": company,
            "sequence_type": ModelData.get_id("account", "sequence_type_account_move")}])
        invoice_sequence, = SequenceStrict.create([{
            "name": str(FISCAL_YEAR), "company": company,
            "sequence_type": ModelData.get_id("account_invoice", "sequence_type_account_invoice")}])
        year, = FiscalYear.create([{
            "name": str(FISCAL_YEAR), "company": company,
            "start_date": date(FISCAL_YEAR, 1, 1), "end_date": date(FISCAL_YEAR, 12, 31),
            "post_move_sequence": move_sequence.id,
            "invoice_sequences": [("create", [{
                "company": company,
                "out_invoice_sequence": invoice_sequence.id,
                "out_credit_note_sequence": invoice_sequence.id,
                "in_invoice_sequence": invoice_sequence.id,
                "in_credit_note_sequence": invoice_sequence.id}])]}])
        FiscalYear.create_period([year])

    def _chart(self):
        ModelData = self.get("ir.model.data")
        Account = self.get("account.account")
        AccountTemplate = self.get("account.account.template")
        Company = self.get("company.company")
        CreateChart = self.get("account.create_chart", "wizard")
        company = Company(self.ids["company"])

        def account(template_xml_id):
            template = ModelData.get_id("account", template_xml_id)
            found, = Account.search([("template", "=", template), ("company", "=", company.id)])
            return found

        session_id, _, _ = CreateChart.create()
        wizard = CreateChart(session_id)
        wizard.account.company = company
        wizard.account.account_template = AccountTemplate(
            ModelData.get_id("account", "account_template_root_en"))
        wizard.transition_create_account()
        receivable = account("account_template_receivable_en")
        payable = account("account_template_payable_en")
        wizard.properties.company = company
        wizard.properties.account_receivable = receivable
        wizard.properties.account_payable = payable
        wizard.transition_create_properties()
        self.ids.update(
            receivable=receivable.id, payable=payable.id,
            revenue=account("account_template_revenue_en").id,
            tax_account=account("account_template_tax_en").id)

    def _tax_and_goods(self):
        ModelData = self.get("ir.model.data")
        Tax = self.get("account.tax")
        Category = self.get("product.category")
        Template = self.get("product.template")
        company = self.ids["company"]
        tax, = Tax.create([{
            "name": "KDV %18", "description": "KDV %18", "type": "percentage", "rate": Decimal("0.18"),
            "company": company, "invoice_account": self.ids["tax_account"],
            "credit_note_account": self.ids["tax_account"]}])
        category, = Category.create([{
            "name": "Meyve", "accounting": True, "account_revenue": self.ids["revenue"],
            "customer_taxes": [("add", [tax.id])]}])
        unit = ModelData.get_id("product", "uom_kilogram")
        templates = Template.create([{
            "name": "Ürün %03d" % number, "type": "goods", "default_uom": unit,
            "list_price": Decimal("12.50"), "account_category": category.id,
            "products": [("create", [{}])]} for number in range(1, GOODS + 1)])
        self.ids.update(tax=tax.id, unit=unit, products=[t.products[0].id for t in templates])

    def _customers(self):
        Party = self.get("party.party")
        customer, ledger = Party.create([
            {"name": "Müşteri", "addresses": [("create", [{"city": "Mersin"}])]},
            {"name": "Ekstre Müşterisi", "addresses": [("create", [{"city": "Adana"}])]}])
        self.ids.update(customer=customer.id, address=customer.addresses[0].id, ledger_party=ledger.id)

    def _ledger_lines(self):
        ModelData = self.get("ir.model.data")
        Move = self.get("account.move")
        Period = self.get("account.period")
        when = date(FISCAL_YEAR, 3, 1)
        period = Period.find(self.ids["company"], date=when)
        period = getattr(period, "id", period)
        amount = Decimal("10.00")
        lines = [{"account": self.ids["receivable"], "party": self.ids["ledger_party"], "debit": amount,
                  "credit": Decimal(0), "description": "Satış %d" % n} for n in range(LEDGER_LINES)]
        lines.append({"account": self.ids["revenue"], "debit": Decimal(0), "credit": amount * LEDGER_LINES})
        move, = Move.create([{
            "company": self.ids["company"], "period": period, "date": when,
            "journal": ModelData.get_id("account", "journal_revenue"), "lines": [("create", lines)]}])
        Move.post([move])
        self.ids["journal"] = ModelData.get_id("account", "journal_revenue")

    # The timed work.

    def invoice(self, lines):
        Invoice = self.get("account.invoice")
        products = self.ids["products"]
        invoice, = Invoice.create([{
            "type": "out", "company": self.ids["company"], "currency": self.ids["currency"],
            "party": self.ids["customer"], "invoice_address": self.ids["address"],
            "journal": self.ids["journal"], "account": self.ids["receivable"],
            "invoice_date": date(FISCAL_YEAR, 6, 1),
            "lines": [("create", [{
                "type": "line", "product": products[n % len(products)], "description": "Ürün",
                "quantity": 1 + n % 5, "unit": self.ids["unit"], "unit_price": Decimal("12.50"),
                "account": self.ids["revenue"], "taxes": [("add", [self.ids["tax"]])]}
                for n in range(lines)])]}])
        Invoice.post([invoice])
        if invoice.state != "posted" or len(invoice.move.lines) < lines + 2:
            raise RuntimeError("the invoice was not posted with its lines")

    def ledger(self):
        Line = self.get("account.move.line")
        found = Line.search([("party", "=", self.ids["ledger_party"])], order=[("date", "ASC"), ("id", "ASC")])
        rows = Line.read([line.id for line in found], [
            "date", "move", "account", "description", "debit", "credit", "maturity_date", "reconciliation"])
        if len(rows) != LEDGER_LINES:
            raise RuntimeError("the ledger read %d lines, expected %d" % (len(rows), LEDGER_LINES))

    def timed(self, work, readonly=False):
        start = time.perf_counter()
        with self.transaction(readonly=readonly):
            work()
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--config")
    parser.add_argument("--database")
    parser.add_argument("--out")
    parser.add_argument("--filter", default="")
    parser.add_argument("--list", action="store_true", help="print the works the filter selects and stop")
    args = parser.parse_args()

    wanted = re.compile(args.filter) if args.filter else None
    works = [work for work in (INVOICE_WORK, LEDGER_WORK) if not wanted or wanted.search(work)]
    if args.list:
        for work in works:
            print(work)
        return 0
    if not (args.config and args.database and args.out):
        parser.error("--config, --database and --out are needed to measure")

    from trytond.config import config
    config.update_etc(args.config)
    from trytond.pool import Pool
    from trytond.transaction import Transaction

    Pool.start()
    pool = Pool(args.database)
    pool.init()
    peer = Peer(pool, Transaction, args.database)
    print("Setting up the peer's company, chart, customers and goods (not timed)...", flush=True)
    peer.set_up()

    results = []
    for lines, runs in INVOICE_SIZES if INVOICE_WORK in works else ():
        samples = [peer.timed(lambda: peer.invoice(lines)) for _ in range(runs)]
        results.append(figure(INVOICE_WORK, "%d lines" % lines, samples))
        print("peer %s, %d lines: median %.3f s" % (INVOICE_WORK, lines, results[-1]["median"]), flush=True)
    if LEDGER_WORK in works:
        samples = [peer.timed(peer.ledger, readonly=True) for _ in range(LEDGER_RUNS)]
        results.append(figure(LEDGER_WORK, "{:,} move lines".format(LEDGER_LINES), samples))
    with open(args.out, "w") as out:
        json.dump({"context": {"peer": PEER}, "benchmarks": results}, out, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
