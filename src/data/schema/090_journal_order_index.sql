-- The journal entry look-up lists the whole journal in the book's order (date,
-- kind, run, sequence, account). With this index the database hands over the
-- first rows by walking it, instead of sorting the whole year before the first
-- row is shown.
CREATE INDEX IX_CONDIA_ORDEM ON CONDIA (DATAE, IE, IMP, SEQ, BALCO);
