// The baked pictures live in this library's resources only.
