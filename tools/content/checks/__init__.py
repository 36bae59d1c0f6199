# The checker's rules about how clues and answers read, beyond their form: root give-aways, other
# words on the tiles, British spellings, dictionary formulas, same-root answers and difficulty.
