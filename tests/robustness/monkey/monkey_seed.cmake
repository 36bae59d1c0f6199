# Writes the clock's seconds to OUT: the seed every part of one long monkey run plays from.
string(TIMESTAMP now "%s" UTC)
file(WRITE "${OUT}" "${now}\n")
