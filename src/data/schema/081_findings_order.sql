-- The findings of the journal checks are read back in the order they were
-- written: Firebird gives no natural order of rows.
ALTER TABLE ERDIARIO ADD ORDEM INTEGER;
