// Placeholder until the first game module lands.
