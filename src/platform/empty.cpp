// Stands in for a folder that holds no code yet.
