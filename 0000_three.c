void f(void)
{
    
    
    
long b;
int a;
char c;
}
