# A corner café in the morning: two little tables out on the pavement with coffee and cakes,
# the brick wall of the café behind them with its doormat, a kiosk of papers on the corner, a
# bench under the street lamp. The chest hides behind the big planter.
level City_01
guid 52e0b56b-9aab-4bfb-b6ef-883051bfeb1b
list Main
number 7
unlock 15
zone City
daytime Day
filter Cool
name en The Corner Café
name es El café de la esquina

# The café's wall, its doormat and its planters.
item wallA   City_BrickWall       at -0.9 3.0
item wallB   City_BrickWall       at 3.05 3.0 flip
item mat     City_Doormat         at 1.0 2.3
item plantA  City_Planter         at -2.3 2.2
item chest   City_TreasureChest   at 4.3 2.5 coins 50 tickets 1
item plantB  City_Planter         at 4.1 1.9 flip

# The tables out front.
item tableA  City_CafeTable       at -0.6 0.5
item trayA   City_ServingTray     on tableA 0
item cupA    City_CoffeeCup       on trayA -0.3
item cakeA   City_Cupcake         on trayA 0.25
item tableB  City_CafeTable       at 2.4 0.3
item cupB    City_CoffeeCup       on tableB -0.45
item cupC    City_CoffeeCup       on tableB 0.0
item paperB  City_Newspaper       on tableB 0.45

# The kiosk on the corner.
item kiosk   City_Kiosk           at -4.6 1.1
item paperK  City_Newspaper       on kiosk -0.45
item cakeK   City_Cupcake         on kiosk 0.35
item cupK    City_CoffeeCup       on kiosk:1 0.4 0.04

# The pavement at the front.
item lamp    City_StreetLamp      at -2.8 -1.0
item bench   City_Bench           at -0.9 -1.6
item paperG  City_Newspaper       at 0.8 -1.2
item bin     City_TrashBin        at 2.3 -1.7
item hydrant City_Hydrant         at 4.4 -0.9

hidden City_CoffeeCup
hidden City_Newspaper
fairy plantB
fairy bin

snap coffee coins 25 tickets 1
  text en Coffee and a cupcake on a tray
  text es Café y una magdalena en una bandeja
  item table City_CafeTable   at 0 0
  item tray  City_ServingTray on table 0
  item cup   City_CoffeeCup   on tray -0.3
  item cake  City_Cupcake     on tray 0.25
end
