// Placeholder until the first module of this folder lands.
