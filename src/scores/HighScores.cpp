// The high-score table.
