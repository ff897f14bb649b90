// A process that loads the libraries the game is built on and does nothing
// else: what starting the game costs at the least.
int main() {
    return 0;
}
