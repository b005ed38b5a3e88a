-- The audit-log viewer reads the company's rows oldest first, a page at a time: the index gives the first
-- page without sorting every row of the company.
CREATE INDEX IF NOT EXISTS `ix_log_sirkod_tarih_saat` ON `log` (`SIRKOD`, `TARIH`, `SAAT`);
